/*
 * Shows a scrolling day board: a DayBoard holds what is shown, a DayScroll holds the position, and
 * the view paints the board, moves it, and runs four timers for the current-time cross, the
 * selection flash, delayed tips and scrolling during a drag. Every change of position goes through
 * applyScroll, which shifts the pixels already painted by the difference from m_shownX/m_shownY
 * and then pushes the position into the scroll bars. Moves made on the bars come back through
 * scrollContentsBy. Board coordinates become viewport coordinates by subtracting
 * m_shownX/m_shownY, both in repaintContent and in paintContent. setOptions, loadData and setView
 * cancel any drag first, because a drag's points and items belong to the old layout.
 */
#include "board/day_view_widget.h"

#include "res/format.h"
#include "res/strings.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

// Tips appear after the mouse rests this long, and go after the second.
constexpr int kTipDelayMs = 200;
constexpr int kTipShowMs = 4000;
// The empty board's hint: the icon, and the rectangle the text wraps in,
// from the left edge of the client.
constexpr int kHintLeft = 30;
constexpr int kHintIconTop = 20;
constexpr int kHintTextTop = 60;
constexpr int kHintTextRight = 380;
constexpr int kHintTextBottom = 500;
// The id of the message that res::message returns as the hint's text.
constexpr int kNoHintId = 57357;
// A drag beyond the view's edges scrolls it one line this often.
constexpr int kAutoScrollMs = 100;

// Builds the QRect from width() and height() rather than from the right and bottom edges, so it
// covers the same area as the BoardRect.
QRect toQRect(const BoardRect &r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

} // namespace

// m_now reads the real clock until setClock replaces it.
DayView::DayView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_now([] { return DateTime::now(); })
{
    // The viewport must start where the ruler's and the column's zero lie.
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // paintContent fills the whole update rectangle first, so Qt need not clear the background
    // before it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive with no button held, for tips and the cursor.
    viewport()->setMouseTracking(true);

    // A page across moves a fifth of the client, though the bar's page (its
    // thumb) is the whole client.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        // The bar has already moved by its own page step when actionTriggered fires; setting the
        // slider position here replaces that move with DayScroll's target for the page action.
        if (action == QAbstractSlider::SliderPageStepAdd)
            horizontalScrollBar()->setSliderPosition(m_scroll.targetOf(DayScroll::Action::PageRight));
        else if (action == QAbstractSlider::SliderPageStepSub)
            horizontalScrollBar()->setSliderPosition(m_scroll.targetOf(DayScroll::Action::PageLeft));
    });

    m_crossTimer.setInterval(CurrentTimeCross::kTickMs);
    connect(&m_crossTimer, &QTimer::timeout, this, &DayView::crossTick);
    m_flashTimer.setInterval(SelectionFlash::kTickMs);
    connect(&m_flashTimer, &QTimer::timeout, this, &DayView::flashTick);
    m_tipTimer.setSingleShot(true);
    m_tipTimer.setInterval(kTipDelayMs);
    connect(&m_tipTimer, &QTimer::timeout, this, &DayView::showTip);
    m_autoScrollTimer.setInterval(kAutoScrollMs);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &DayView::autoScrollTick);

    // updateFonts and updateLayout read the board's settings and geometry, so these must exist
    // before either runs.
    m_board.setSettings(BoardSettings());
    updateFonts();
    updateLayout();
}

DayView::~DayView() = default;

void DayView::setOptions(const BoardSettings &settings)
{
    // A drag measured on the old scale would drop somewhere else.
    cancelDrag();
    // Copied by value: setSettings changes the geometry that `after` refers to.
    const DayGeometry before = m_board.geometry();
    m_board.setSettings(settings);
    const DayGeometry &after = m_board.geometry();
    updateFonts();

    int x = m_scroll.x();
    int y = m_scroll.y();
    // Only the first call takes its horizontal position from the settings; y stays where it was.
    if (!m_viewportRestored) {
        x = settings.viewport;
        m_viewportRestored = true;
    } else {
        // Keep the same time at the left edge and the same row at the top.
        x = x * after.pixelPerHour() / before.pixelPerHour();
        y = y * after.rowHeight() / before.rowHeight();
    }
    // The new layout goes in before setX and setY, so both positions are set against the new
    // ranges.
    m_scroll.setLayout(after, m_board.rowCount());
    m_scroll.setX(x);
    m_scroll.setY(y);
    applyScroll();
    viewport()->update();
    emit rowsChanged();
    // The cross lines depend on the geometry, so they are computed again.
    restartCross();
}

void DayView::loadData(bool hasGroup, std::vector<StoredText> memberCodes, std::vector<ScheduleItem> month,
    std::vector<ReferenceMonths::Member> references)
{
    // The items the drag refers to are about to go.
    cancelDrag();
    // The flash refers to a list and an index that the load replaces.
    m_flash.stop();
    m_flashTimer.stop();
    m_board.load(hasGroup, std::move(memberCodes), std::move(month), std::move(references));
    // std::exchange also clears the kept arrangement, so it applies to this one load only.
    if (const auto kept = std::exchange(m_keptAfterEdit, std::nullopt))
        m_board.list().arrange(kept->arrangement, kept->replacedIndex, kept->replacementIndex);
}

void DayView::setView(
    BoardMode mode, const DateTime &date, int shownMember, const HolidayCalendar *holidays, bool toMonthEnd)
{
    // The rows a drag started in are about to change.
    cancelDrag();
    // A refresh that leaves mode, date and member as they were keeps the
    // scroll position; a new date in the personal mode shows its row.
    const bool retargeted = toMonthEnd || mode != m_board.mode() || !(date == m_board.date())
        || shownMember != m_board.shownMember();
    m_board.setView(mode, date, shownMember, holidays);
    // The row count may have changed with the mode or date.
    updateLayout();
    if (retargeted) {
        // Only a retarget arms the day row; a plain refresh leaves any earlier pending request as
        // it was.
        m_dayRowPending = mode == BoardMode::Personal;
        m_toMonthEnd = toMonthEnd && m_board.settings().pms;
    }
    showDayRow();
    applyScroll();
    viewport()->update();
    emit rowsChanged();
    restartCross();
}

void DayView::showDayRow()
{
    // DayScroll needs the real client size to place the row, so the request waits until the
    // viewport is visible; viewportEvent calls this again on Show and Resize.
    if (!m_dayRowPending || !viewport()->isVisible())
        return;
    // Cleared before scrolling, so each retarget scrolls at most once.
    m_dayRowPending = false;
    if (m_board.mode() == BoardMode::Personal && m_board.selectedRow() >= 0)
        m_scroll.showDayRow(m_board.selectedRow(), m_toMonthEnd);
}

void DayView::updateLayout()
{
    m_scroll.setLayout(m_board.geometry(), m_board.rowCount());
    m_scroll.setClientSize(viewport()->width(), viewport()->height());
}

void DayView::updateFonts()
{
    const BoardSettings &s = m_board.settings();
    const DayGeometry &g = m_board.geometry();
    m_barFont = QFont(QString::fromStdString(s.font));
    m_hintFont = m_barFont;
    // Automatic sizes come from the geometry in pixels; otherwise the settings give point sizes,
    // raised to at least 1 because a point size of zero or less is not valid.
    if (s.autoFontSize) {
        m_barFont.setPixelSize(g.scheduleFontPixels());
        m_hintFont.setPixelSize(g.indexFontPixels());
    } else {
        m_barFont.setPointSize(std::max(1, s.scheSize));
        m_hintFont.setPointSize(std::max(1, s.indexSize));
    }
}

void DayView::setMemberEditPanelShown(bool shown)
{
    // An unchanged state needs no repaint.
    if (m_editPanelShown == shown)
        return;
    m_editPanelShown = shown;
    viewport()->update();
}

void DayView::setClock(std::function<DateTime()> now)
{
    m_now = std::move(now);
    // The cross lines are computed again from the new clock.
    restartCross();
}

// Scrolling

void DayView::scrollBy(DayScroll::Action action)
{
    // DayScroll reports whether the position changed; only then are pixels moved.
    if (m_scroll.apply(action))
        applyScroll();
}

void DayView::setHorizontalScroll(int x)
{
    if (m_scroll.setX(x))
        applyScroll();
}

void DayView::setVerticalScroll(int y)
{
    if (m_scroll.setY(y))
        applyScroll();
}

void DayView::scrollRowIntoView(int row)
{
    if (m_scroll.scrollRowIntoView(row))
        applyScroll();
}

void DayView::applyScroll()
{
    // The difference runs old minus new: x going from 100 to 140 gives dx -40, so the painted
    // pixels move 40 left and Qt repaints the strip that opens up.
    const int dx = m_shownX - m_scroll.x();
    const int dy = m_shownY - m_scroll.y();
    m_shownX = m_scroll.x();
    m_shownY = m_scroll.y();
    if (dx || dy) {
        // The empty board's hint stays at the client's edge; everything
        // else moves with the content.
        if (m_board.hasGroup())
            viewport()->scroll(dx, dy);
        else
            viewport()->update();
    }
    // Runs even without a move, so range changes made by setLayout reach the bars.
    syncScrollBars();
    if (dx)
        emit horizontalScrollChanged(m_shownX);
    if (dy)
        emit verticalScrollChanged(m_shownY);
}

void DayView::syncScrollBars()
{
    // Setting a bar's range or value can call back into this method; the nested call only marks a
    // resync, and the loop repeats until the bars reflect m_scroll's latest state.
    if (m_syncing) {
        m_resyncPending = true;
        return;
    }
    m_syncing = true;
    do {
        m_resyncPending = false;
        QScrollBar *across = horizontalScrollBar();
        across->setRange(m_scroll.minX(), m_scroll.maxX());
        across->setPageStep(std::max(1, m_scroll.pageAcross()));
        across->setSingleStep(DayScroll::kLineAcross);
        across->setValue(m_scroll.x());
        // With no rows there is nothing to scroll across.
        across->setEnabled(m_scroll.rowCount() > 0);
        QScrollBar *down = verticalScrollBar();
        down->setRange(0, m_scroll.maxY());
        down->setPageStep(std::max(1, m_scroll.pageDown()));
        down->setSingleStep(DayScroll::kLineDown);
        down->setValue(m_scroll.y());
    } while (m_resyncPending);
    m_syncing = false;
}

// While m_syncing is set, the bars are only echoing m_scroll. Otherwise the bars' values are
// taken, and applyScroll works out the real shift itself, so the arguments are unused.
void DayView::scrollContentsBy(int, int)
{
    // The bars moved (dragged, clicked, wheel): they tell where to.
    if (m_syncing)
        return;
    m_scroll.setX(horizontalScrollBar()->value());
    m_scroll.setY(verticalScrollBar()->value());
    applyScroll();
}

bool DayView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    // Update the client size first, then any pending day row, then applyScroll so that the bars
    // get the new page sizes and ranges.
    case QEvent::Resize:
    case QEvent::Show:
        m_scroll.setClientSize(viewport()->width(), viewport()->height());
        showDayRow();
        applyScroll();
        break;
    // Swallowing the event keeps the default tip handling from showing anything.
    case QEvent::ToolTip:
        // Tips are shown by the view's own timer (see showTip).
        return true;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Selection, pins, flash

void DayView::pinSelection(bool toFront)
{
    repaintContent(m_board.pinSelection(toFront));
}

bool DayView::flashRecord(int fileIndex)
{
    const ScheduleHit hit = m_board.findRecord(fileIndex);
    // Records that are not items, and items that are hidden, cannot be flashed.
    if (!hit.isItem() || !hit.list->item(hit.index).visible)
        return false;
    // A different bar that is still flashing is repainted so that it does not stay in its flashed
    // state.
    if (m_flash.isRunning() && !m_flash.isOn(hit.list, hit.index))
        repaintContent(m_board.invalidRect(m_flash.list()->item(m_flash.index())));
    repaintContent(m_board.select(hit));
    scrollRowIntoView(hit.list->item(hit.index).row);
    m_flash.start(hit.list, hit.index);
    m_flashTimer.start();
    emit selectionChanged();
    return true;
}

// The area is read while the flash still runs, before the tick that may end it; the repaint after
// the tick paints the final state.
void DayView::flashTick()
{
    if (!m_flash.isRunning()) {
        m_flashTimer.stop();
        return;
    }
    const BoardRect area = m_board.invalidRect(m_flash.list()->item(m_flash.index()));
    if (!m_flash.tick())
        m_flashTimer.stop();
    repaintContent(area);
}

// The current-time cross

void DayView::restartCross()
{
    // The old lines are repainted before m_crossLines is replaced, so they are erased.
    repaintCross();
    const BoardSettings &s = m_board.settings();
    // With the cross turned off or no rows, the cross state and lines are reset and no timer runs.
    if (!s.cross || m_board.rowCount() == 0) {
        m_crossTimer.stop();
        m_cross = CurrentTimeCross();
        m_crossLines = {};
        return;
    }
    m_crossLines = CurrentTimeCross::linesAt(m_board.mode(), m_board.date(), m_now(), m_board.geometry());
    m_cross.restart();
    m_crossTimer.start();
}

void DayView::crossTick()
{
    // Every tick repaints, which toggles the blink; a false result ends the blinking.
    if (!m_cross.tick())
        m_crossTimer.stop();
    repaintCross();
}

void DayView::repaintCross()
{
    const DayGeometry &g = m_board.geometry();
    repaintContent(CurrentTimeCross::verticalRect(m_crossLines, g, m_board.rowCount()));
    repaintContent(CurrentTimeCross::horizontalRect(m_crossLines, g));
}

// Tips

void DayView::leaveEvent(QEvent *event)
{
    // A tip that is waiting must not open after the mouse has left.
    m_tipTimer.stop();
    QAbstractScrollArea::leaveEvent(event);
}

void DayView::showTip()
{
    // m_tipPoint is in viewport coordinates; adding the shown offsets turns it into board
    // coordinates, e.g. point (50, 20) at x 300 becomes board (350, 20).
    if (!viewport()->rect().contains(m_tipPoint) || m_editPanelShown)
        return;
    const ScheduleTip tip = m_board.tipAt(m_tipPoint.x() + m_shownX, m_tipPoint.y() + m_shownY);
    // An empty text also hides a tip already on screen.
    if (tip.text.empty()) {
        QToolTip::hideText();
        return;
    }
    // As plain text: a schedule's content is never read as markup.
    const QString text = Qt::convertFromPlainText(QString::fromStdString(tip.text), Qt::WhiteSpaceNoWrap);
    // Back into viewport coordinates: QToolTip hides the tip when the mouse leaves this rectangle.
    const QRect area = toQRect(tip.area).translated(-m_shownX, -m_shownY);
    QToolTip::showText(viewport()->mapToGlobal(m_tipPoint), text, viewport(), area, kTipShowMs);
}

// Painting

void DayView::repaintContent(const BoardRect &rect)
{
    // Empty rectangles are skipped.
    if (!rect.isEmpty())
        viewport()->update(toQRect(rect).translated(-m_shownX, -m_shownY));
}

void DayView::repaintContent(const std::vector<BoardRect> &rects)
{
    for (const BoardRect &rect : rects)
        repaintContent(rect);
}

void DayView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    paintContent(painter, event->rect());
}

void DayView::paintContent(QPainter &p, const QRect &update)
{
    p.fillRect(update, palette().color(QPalette::Button));
    // Under the edit panel, and in the calendar mode, only the background is painted.
    if (m_editPanelShown || m_board.mode() == BoardMode::Calendar)
        return;

    const DayGeometry &g = m_board.geometry();
    // The right and bottom edges add 1 because QRect's right() and bottom() are inclusive: update
    // (0,0)-(99,49) at shown (200,10) gives left 200, top 10, right 300, bottom 60.
    BoardRect area { update.left() + m_shownX, update.top() + m_shownY, update.right() + 1 + m_shownX,
        update.bottom() + 1 + m_shownY };
    // Painting stops at the viewport edge or at the closing x, whichever is smaller, plus
    // DayPainter::kCloseMargin.
    area.right = std::min(
        area.right, std::min(m_shownX + viewport()->width(), g.closeX()) + DayPainter::kCloseMargin);
    if (area.isEmpty())
        return;
    p.save();
    // Translated so DayPainter draws in board coordinates.
    p.translate(-m_shownX, -m_shownY);
    DayPainter(m_board, palette(), m_barFont).paint(p, area, paintOverlay());
    p.restore();
}

DayPaintOverlay DayView::paintOverlay() const
{
    DayPaintOverlay overlay;
    overlay.flash = &m_flash;
    if (m_drag.hidesSource())
        overlay.ghostIndex = m_drag.sourceIndex();
    if (m_drag.isResizing())
        overlay.resizedIndex = m_drag.sourceIndex();
    if (m_cross.isShown())
        overlay.cross = m_crossLines;
    if (!m_board.hasGroup())
        overlay.hint = [this](QPainter &p) { paintHint(p); };

    const BoardRect shown = m_drag.shownBar();
    // A new band is drawn as a band rather than as a bar, and it still gets the time indicator.
    if (m_drag.state() == DragMachine::State::Creating) {
        overlay.newBand = shown;
    } else if (shown.isEmpty()) {
        return overlay;
    } else if (m_pasted || m_board.list().isValidIndex(m_drag.sourceIndex())) {
        // The bar in hand, or the bar with its end in hand.
        ScheduleItem item = m_pasted ? *m_pasted : m_board.list().item(m_drag.sourceIndex());
        item.bar = shown;
        // A zero-width bar is widened to 1 pixel so that it stays visible.
        if (item.bar.width() < 1)
            item.bar.right = item.bar.left + 1;
        overlay.inHand = std::move(item);
    }
    overlay.indicator = indicatorRect();
    overlay.indicatorMinute = m_drag.indicatorMinute();
    return overlay;
}

void DayView::paintHint(QPainter &p) const
{
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    // Adding m_shownX cancels the painter's translation across, so the hint keeps its place at the
    // client's left edge; applyScroll repaints the whole viewport for this case instead of
    // shifting pixels.
    icon.paint(&p, QRect(m_shownX + kHintLeft, kHintIconTop, size, size));
    p.setFont(m_hintFont);
    p.setPen(palette().color(QPalette::ButtonText));
    const QRect text(
        m_shownX + kHintLeft, kHintTextTop, kHintTextRight - kHintLeft, kHintTextBottom - kHintTextTop);
    // The length is passed explicitly because a string_view need not end in a null.
    const std::string_view hint = res::message(kNoHintId);
    p.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
        QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size())));
}
