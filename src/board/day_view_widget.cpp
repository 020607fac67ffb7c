#include "board/day_view_widget.h"

#include "board/key_edit.h"
#include "group/member_restrictions.h"
#include "res/clipboard_texts.h"
#include "res/edit_texts.h"
#include "res/format.h"
#include "res/strings.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>

namespace {

// Tips appear after the mouse rests this long, and go after the second.
constexpr int kTipDelayMs = 200;
constexpr int kTipShowMs = 4000;
// Nothing is painted further right than this past the close time.
constexpr int kCloseMargin = 3;
// The empty board's hint: the icon, and the rectangle the text wraps in,
// from the left edge of the client.
constexpr int kHintLeft = 30;
constexpr int kHintIconTop = 20;
constexpr int kHintTextTop = 60;
constexpr int kHintTextRight = 380;
constexpr int kHintTextBottom = 500;
constexpr int kNoHintId = 57357;
// A drag beyond the view's edges scrolls it one line this often.
constexpr int kAutoScrollMs = 100;
// The drag time indicator: its font height and its light yellow.
constexpr int kIndicatorFontPixels = 12;
const QColor kIndicatorColour(255, 255, 128);

QColor colourOf(uint32_t colourRef)
{
    return QColor(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
}

uint32_t colourRefOf(const QColor &colour)
{
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

QRect toQRect(const BoardRect &r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

// An etched line as Windows draws it: a shadow line and a light line
// beside it, right of (or below) the shadow.
void etchedVertical(QPainter &p, int x, int top, int bottom, const QPalette &palette)
{
    p.fillRect(x, top, 1, bottom - top, palette.color(QPalette::Dark));
    p.fillRect(x + 1, top, 1, bottom - top, palette.color(QPalette::Light));
}

void etchedHorizontal(QPainter &p, int left, int right, int y, const QPalette &palette)
{
    p.fillRect(left, y, right - left, 1, palette.color(QPalette::Dark));
    p.fillRect(left, y + 1, right - left, 1, palette.color(QPalette::Light));
}

} // namespace

DayView::DayView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_now([] { return DateTime::now(); })
{
    // The viewport must start where the ruler's and the column's zero lie.
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);

    // A page across moves a fifth of the client, though the bar's page (its
    // thumb) is the whole client.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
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

    m_board.setSettings(BoardSettings());
    updateFonts();
    updateLayout();
}

DayView::~DayView() = default;

void DayView::setOptions(const BoardSettings &settings)
{
    // A drag measured on the old scale would drop somewhere else.
    cancelDrag();
    const DayGeometry before = m_board.geometry();
    m_board.setSettings(settings);
    const DayGeometry &after = m_board.geometry();
    updateFonts();

    int x = m_scroll.x();
    int y = m_scroll.y();
    if (!m_viewportRestored) {
        x = settings.viewport;
        m_viewportRestored = true;
    } else {
        // Keep the same time at the left edge and the same row at the top.
        x = x * after.pixelPerHour() / before.pixelPerHour();
        y = y * after.rowHeight() / before.rowHeight();
    }
    m_scroll.setLayout(after, m_board.rowCount());
    m_scroll.setX(x);
    m_scroll.setY(y);
    applyScroll();
    viewport()->update();
    emit rowsChanged();
    restartCross();
}

void DayView::loadData(bool hasGroup, std::vector<std::string> memberCodes, std::vector<ScheduleRecord> month,
    std::vector<ReferenceMonths::Member> references)
{
    // The items the drag refers to are about to go.
    cancelDrag();
    m_flash.stop();
    m_flashTimer.stop();
    m_board.load(hasGroup, std::move(memberCodes), std::move(month), std::move(references));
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
    updateLayout();
    if (retargeted) {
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
    if (!m_dayRowPending || !viewport()->isVisible())
        return;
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
    if (m_editPanelShown == shown)
        return;
    m_editPanelShown = shown;
    viewport()->update();
}

void DayView::setClock(std::function<DateTime()> now)
{
    m_now = std::move(now);
    restartCross();
}

// Scrolling

void DayView::scrollBy(DayScroll::Action action)
{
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
    syncScrollBars();
    if (dx)
        emit horizontalScrollChanged(m_shownX);
    if (dy)
        emit verticalScrollChanged(m_shownY);
}

void DayView::syncScrollBars()
{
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
        across->setEnabled(m_scroll.rowCount() > 0);
        QScrollBar *down = verticalScrollBar();
        down->setRange(0, m_scroll.maxY());
        down->setPageStep(std::max(1, m_scroll.pageDown()));
        down->setSingleStep(DayScroll::kLineDown);
        down->setValue(m_scroll.y());
    } while (m_resyncPending);
    m_syncing = false;
}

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
    case QEvent::Resize:
    case QEvent::Show:
        m_scroll.setClientSize(viewport()->width(), viewport()->height());
        showDayRow();
        applyScroll();
        break;
    case QEvent::ToolTip:
        // Tips are shown by the view's own timer (see showTip).
        return true;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void DayView::keyPressEvent(QKeyEvent *event)
{
    using Action = DayScroll::Action;
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (m_drag.isActive()) {
        if (event->key() == Qt::Key_Escape) {
            cancelDrag();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Control && m_drag.setCtrl(true)) {
            dragTo(m_dragPoint);
            event->accept();
            return;
        }
    }
    // Shift moves the selected schedule, Alt changes its end, by one snap step.
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    if ((shift || alt) && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && m_editor
        && !m_drag.isActive() && !m_editPanelShown
        && m_board.list().isValidIndex(m_board.list().selection())) {
        const int index = m_board.list().selection();
        const ScheduleItem &item = m_board.list().item(index);
        const int duration = item.durationMinutes();
        const BoardSettings &settings = m_board.settings();
        finishDrag(KeyEdit::edit(index, item.row, item.startMinute, item.endMinute, duration, alt,
            event->key() == Qt::Key_Left ? -1 : 1, settings.byFive, settings.byFiveEx));
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        scrollBy(Action::LineUp);
        break;
    case Qt::Key_Down:
        scrollBy(Action::LineDown);
        break;
    case Qt::Key_Left:
        scrollBy(Action::LineLeft);
        break;
    case Qt::Key_Right:
        scrollBy(Action::LineRight);
        break;
    case Qt::Key_PageUp:
        scrollBy(Action::PageUp);
        break;
    case Qt::Key_PageDown:
        scrollBy(Action::PageDown);
        break;
    case Qt::Key_Home:
        scrollBy(control ? Action::Top : Action::Home);
        break;
    case Qt::Key_End:
        scrollBy(control ? Action::Bottom : Action::End);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Selection, pins, flash

void DayView::mousePressEvent(QMouseEvent *event)
{
    if (m_pasted && event->button() == Qt::RightButton) {
        // The pasted schedule can only be dropped or given up.
        event->accept();
        QMenu menu(this);
        QAction *cancel = menu.addAction(
            QString::fromUtf8(res::text::pasteCancel.data(), res::text::pasteCancel.size()));
        if (menu.exec(event->globalPosition().toPoint()) == cancel)
            cancelDrag();
        return;
    }
    if (event->button() == Qt::RightButton && m_editor && !m_drag.isActive() && !m_editPanelShown
        && m_board.mode() != BoardMode::Calendar) {
        // A bar taken with the right button is dropped through a menu.
        const QPoint p = event->position().toPoint();
        const int x = p.x() + m_shownX;
        const int y = p.y() + m_shownY;
        const ScheduleHit hit = m_board.itemAt(x, y);
        if (hit.list == &m_board.list() && hit.isItem()) {
            setFocus(Qt::MouseFocusReason);
            m_drag.setOptions(dragOptions());
            const ScheduleItem &item = m_board.list().item(hit.index);
            const int duration = item.durationMinutes();
            m_drag.pressBar(x, y, hit.index, item.bar, item.startMinute, duration,
                event->modifiers() & Qt::ControlModifier);
            m_rightDrag = true;
            m_dragPoint = p;
            repaintContent(m_board.selectByClick(x, y));
            event->accept();
            emit selectionChanged();
            return;
        }
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (m_drag.isActive() && m_drag.isDragging() && !m_rightDrag) {
        // A bar carried by "start copy" or "start move" is dropped by the
        // next release; the press itself does nothing.
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Under the member-edit panel the bars are not shown, so not chosen.
    if (m_editPanelShown)
        return;
    const QPoint p = event->position().toPoint();
    const int x = p.x() + m_shownX;
    const int y = p.y() + m_shownY;

    // Only the group's own schedules are edited here; those of reference
    // members belong to other groups and are only selected.
    if (m_editor && !m_drag.isActive() && m_board.mode() != BoardMode::Calendar) {
        m_drag.setOptions(dragOptions());
        DayScheduleList &list = m_board.list();
        const ScheduleHit hit = m_board.hitTest(x, y);
        if (hit.list == &list && hit.isEnd()) {
            const ScheduleItem &item = list.item(list.selection());
            m_drag.pressEnd(x, hit.index == ScheduleHit::kStartEnd, list.selection(), item.bar,
                item.startMinute, item.endMinute);
        } else if (hit.list == &list && hit.isItem()) {
            const ScheduleItem &item = list.item(hit.index);
            const int duration = item.durationMinutes();
            m_drag.pressBar(x, y, hit.index, item.bar, item.startMinute, duration,
                event->modifiers() & Qt::ControlModifier);
        } else if (!hit.list && m_board.hasGroup()) {
            m_drag.pressBackground(x, y);
        }
        m_dragPoint = p;
        repaintDrag(m_drag.shownBar());
        updateCursor(p);
    }
    repaintContent(m_board.selectByClick(x, y));
    event->accept();
    emit selectionChanged();
}

void DayView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && m_rightDrag) {
        event->accept();
        dropWithMenu(event->position().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || !m_drag.isActive() || m_rightDrag) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_autoScrollTimer.stop();
    const QPoint p = event->position().toPoint();
    const BoardRect before = m_drag.shownBar();
    const int source = m_drag.sourceIndex();
    const DragEdit edit = m_drag.release(p.x() + m_shownX, p.y() + m_shownY);
    repaintDrag(before);
    if (m_board.list().isValidIndex(source))
        repaintContent(m_board.invalidRect(m_board.list().item(source)));
    updateCursor(p);
    event->accept();
    finishDrag(edit);
}

void DayView::dropWithMenu(const QPoint &client)
{
    m_rightDrag = false;
    m_autoScrollTimer.stop();
    const BoardRect before = m_drag.shownBar();
    const int source = m_drag.sourceIndex();
    const bool dragged = m_drag.isDragging();
    DragEdit edit = m_drag.release(client.x() + m_shownX, client.y() + m_shownY);
    repaintDrag(before);
    if (m_board.list().isValidIndex(source))
        repaintContent(m_board.invalidRect(m_board.list().item(source)));
    // A right click without a drag selects the bar and opens its menu.
    if (!dragged) {
        if (m_board.list().isValidIndex(source))
            emit contextMenuRequested(viewport()->mapToGlobal(client));
        return;
    }
    if (edit.kind == DragEdit::Kind::None)
        return;
    QMenu menu(this);
    QAction *move
        = menu.addAction(QString::fromUtf8(res::text::dropMoveHere.data(), res::text::dropMoveHere.size()));
    QAction *copy
        = menu.addAction(QString::fromUtf8(res::text::dropCopyHere.data(), res::text::dropCopyHere.size()));
    menu.addAction(QString::fromUtf8(res::text::dropCancel.data(), res::text::dropCancel.size()));
    const QAction *chosen = menu.exec(viewport()->mapToGlobal(client));
    if (chosen != move && chosen != copy)
        return;
    edit.kind = chosen == copy ? DragEdit::Kind::Copy : DragEdit::Kind::Move;
    finishDrag(edit, false);
}

void DayView::startCarry(bool copy)
{
    DayScheduleList &list = m_board.list();
    if (!m_editor || m_drag.isActive() || m_editPanelShown || !list.isValidIndex(list.selection()))
        return;
    const ScheduleItem &item = list.item(list.selection());
    const int duration = item.durationMinutes();
    m_drag.setOptions(dragOptions());
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    m_drag.startCarry(cursor.x() + m_shownX, cursor.y() + m_shownY, list.selection(), item.bar,
        item.startMinute, duration, copy);
    m_dragPoint = cursor;
    viewport()->setMouseTracking(true);
    repaintContent(m_board.invalidRect(item));
    repaintDrag(m_drag.shownBar());
}

bool DayView::startPaste(const ScheduleRecord &record)
{
    if (!m_editor || m_drag.isActive() || m_editPanelShown || m_board.mode() == BoardMode::Calendar)
        return false;
    std::optional<ScheduleItem> item = m_board.pastedItem(record);
    if (!item)
        return false;
    m_pasted = item;
    m_drag.setOptions(dragOptions());
    QWidget *frame = window();
    QCursor::setPos(frame->mapToGlobal(frame->rect().center()));
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    m_drag.startPaste(
        cursor.x() + m_shownX, cursor.y() + m_shownY, item->bar, item->startMinute, item->durationMinutes());
    m_dragPoint = cursor;
    viewport()->setMouseTracking(true);
    setFocus(Qt::OtherFocusReason);
    repaintDrag(m_drag.shownBar());
    return true;
}

DragMachine::Options DayView::dragOptions() const
{
    DragMachine::Options o;
    o.geometry = m_board.geometry();
    o.rowCount = m_board.rowCount();
    o.byFive = m_board.settings().byFive;
    o.byFiveEx = m_board.settings().byFiveEx;
    o.personal = m_board.mode() == BoardMode::Personal;
    return o;
}

void DayView::setEditContext(ScheduleEdit::Context context)
{
    m_editContext = context;
    m_editor = context.group ? std::make_unique<ScheduleEdit>(std::move(context)) : nullptr;
}

void DayView::dragTo(const QPoint &client)
{
    m_dragPoint = client;
    if (m_board.list().isValidIndex(m_drag.sourceIndex())) {
        // The source shows again, or goes, as the drag starts or Ctrl changes.
        const bool hidden = m_drag.hidesSource();
        const BoardRect area = m_drag.move(client.x() + m_shownX, client.y() + m_shownY);
        if (hidden != m_drag.hidesSource())
            repaintContent(m_board.invalidRect(m_board.list().item(m_drag.sourceIndex())));
        repaintDrag(area);
    } else {
        repaintDrag(m_drag.move(client.x() + m_shownX, client.y() + m_shownY));
    }
}

void DayView::repaintDrag(const BoardRect &area)
{
    repaintContent(area);
    repaintContent(m_shownIndicator);
    m_shownIndicator = indicatorRect();
    repaintContent(m_shownIndicator);
}

BoardRect DayView::indicatorRect() const
{
    if (!m_board.settings().dragInd || m_drag.indicatorMinute() < 0)
        return {};
    const QFontMetrics metrics(m_barFont);
    const int width = std::max(40, metrics.horizontalAdvance(QStringLiteral("00:00")) + 6);
    const int height = kIndicatorFontPixels + 4;
    const int x = m_drag.indicatorX();
    const int top = m_drag.shownBar().top - height;
    return { x - width / 2, top, x - width / 2 + width, top + height };
}

void DayView::finishDrag(const DragEdit &edit, bool confirm)
{
    using Kind = DragEdit::Kind;
    // A pasted schedule is dropped once, written or not.
    const std::optional<ScheduleItem> pasted = std::exchange(m_pasted, std::nullopt);
    if (edit.kind == Kind::None || !m_editor)
        return;
    if (edit.kind == Kind::ZeroLength) {
        ScheduleEdit::reportZeroLength();
        return;
    }
    const bool personal = m_board.mode() == BoardMode::Personal;
    const std::vector<std::string> &codes = m_board.memberCodes();
    const int memberRow = personal ? m_board.shownMember() : edit.row;
    if (memberRow < 0 || memberRow >= static_cast<int>(codes.size()))
        return;
    const auto date = m_board.date().fields();
    if (!date)
        return;
    const int day = personal ? edit.row + 1 : date->day;

    if (edit.kind == Kind::Create) {
        const int may = m_editor->mayRegister(codes[memberRow]);
        if (may == MemberRestrictions::kRefused)
            return;
        emit createRequested(QString::fromStdString(codes[memberRow]), date->year, date->month, day,
            edit.startMinute, edit.endMinute, may == MemberRestrictions::kTentativeOnly);
        return;
    }
    ScheduleEdit::Request request;
    if (pasted) {
        request.kind = ScheduleEdit::Kind::Paste;
        request.source = pasted->record;
        request.confirm = false;
    } else if (m_board.list().isValidIndex(edit.sourceIndex)) {
        request.kind = edit.kind == Kind::Copy ? ScheduleEdit::Kind::Copy
            : edit.kind == Kind::Move          ? ScheduleEdit::Kind::Move
                                               : ScheduleEdit::Kind::Resize;
        request.source = m_board.list().item(edit.sourceIndex).record;
        request.confirm = confirm;
    } else {
        return;
    }
    request.memberCode = codes[memberRow];
    request.year = date->year;
    request.month = date->month;
    request.day = day;
    request.startMinute = edit.startMinute;
    request.endMinute = edit.endMinute;
    if (m_editor->apply(request) >= 0)
        emit scheduleEdited();
}

void DayView::cancelDrag()
{
    m_rightDrag = false;
    m_pasted.reset();
    if (!m_drag.isActive())
        return;
    m_autoScrollTimer.stop();
    const int source = m_drag.sourceIndex();
    repaintContent(m_drag.cancel());
    repaintDrag({});
    if (m_board.list().isValidIndex(source))
        repaintContent(m_board.invalidRect(m_board.list().item(source)));
    unsetCursor();
    viewport()->unsetCursor();
}

void DayView::autoScrollTick()
{
    if (!m_drag.isActive()) {
        m_autoScrollTimer.stop();
        return;
    }
    const QRect client = viewport()->rect();
    if (m_dragPoint.x() > client.right())
        scrollBy(DayScroll::Action::LineRight);
    if (m_dragPoint.x() < client.left())
        scrollBy(DayScroll::Action::LineLeft);
    if (m_dragPoint.y() > client.bottom())
        scrollBy(DayScroll::Action::LineDown);
    if (m_dragPoint.y() < client.top())
        scrollBy(DayScroll::Action::LineUp);
    dragTo(m_dragPoint);
}

void DayView::updateCursor(const QPoint &client)
{
    bool sizing = m_drag.isResizing();
    if (!m_drag.isActive() && m_editor && !m_editPanelShown) {
        const ScheduleHit hit = m_board.hitTest(client.x() + m_shownX, client.y() + m_shownY);
        sizing = hit.list == &m_board.list() && hit.isEnd();
    }
    if (sizing)
        viewport()->setCursor(Qt::SizeHorCursor);
    else
        viewport()->unsetCursor();
}

void DayView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control && m_drag.setCtrl(false)) {
        dragTo(m_dragPoint);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void DayView::focusOutEvent(QFocusEvent *event)
{
    // The mouse was taken away (a window came up): the drag ends unwritten.
    // The menu of the right button leaves a pasted schedule in hand.
    if (!(m_pasted && event->reason() == Qt::PopupFocusReason))
        cancelDrag();
    QAbstractScrollArea::focusOutEvent(event);
}

void DayView::pinSelection(bool toFront)
{
    repaintContent(m_board.pinSelection(toFront));
}

bool DayView::flashRecord(int fileIndex)
{
    const ScheduleHit hit = m_board.findRecord(fileIndex);
    if (!hit.isItem() || !hit.list->item(hit.index).visible)
        return false;
    if (m_flash.isRunning() && !m_flash.isOn(hit.list, hit.index))
        repaintContent(m_board.invalidRect(m_flash.list()->item(m_flash.index())));
    repaintContent(m_board.select(hit));
    scrollRowIntoView(hit.list->item(hit.index).row);
    m_flash.start(hit.list, hit.index);
    m_flashTimer.start();
    emit selectionChanged();
    return true;
}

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
    repaintCross();
    const BoardSettings &s = m_board.settings();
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

void DayView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // A carried bar ("start copy", "start move") follows the mouse with no
    // button down.
    const bool carried = m_drag.isDragging() && !m_rightDrag;
    if (m_drag.isActive() && ((event->buttons() & (Qt::LeftButton | Qt::RightButton)) || carried)) {
        dragTo(p);
        // Beyond the edges the view scrolls toward the mouse.
        if (viewport()->rect().contains(p))
            m_autoScrollTimer.stop();
        else if (!m_autoScrollTimer.isActive())
            m_autoScrollTimer.start();
        event->accept();
        return;
    }
    updateCursor(p);
    m_tipPoint = event->position().toPoint();
    m_tipTimer.start();
    QAbstractScrollArea::mouseMoveEvent(event);
}

void DayView::leaveEvent(QEvent *event)
{
    m_tipTimer.stop();
    QAbstractScrollArea::leaveEvent(event);
}

void DayView::showTip()
{
    if (!viewport()->rect().contains(m_tipPoint) || m_editPanelShown)
        return;
    const ScheduleTip tip = m_board.tipAt(m_tipPoint.x() + m_shownX, m_tipPoint.y() + m_shownY);
    if (tip.text.empty()) {
        QToolTip::hideText();
        return;
    }
    // As plain text: a schedule's content is never read as markup.
    const QString text = Qt::convertFromPlainText(QString::fromStdString(tip.text), Qt::WhiteSpaceNoWrap);
    const QRect area = toQRect(tip.area).translated(-m_shownX, -m_shownY);
    QToolTip::showText(viewport()->mapToGlobal(m_tipPoint), text, viewport(), area, kTipShowMs);
}

// Painting

void DayView::repaintContent(const BoardRect &rect)
{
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
    const QPalette &pal = palette();
    p.fillRect(update, pal.color(QPalette::Button));
    if (m_editPanelShown || m_board.mode() == BoardMode::Calendar)
        return;

    const DayGeometry &g = m_board.geometry();
    const int rowHeight = g.rowHeight();
    const int rows = m_board.rowCount();
    p.save();
    p.translate(-m_shownX, -m_shownY);
    BoardRect area { update.left() + m_shownX, update.top() + m_shownY, update.right() + 1 + m_shownX,
        update.bottom() + 1 + m_shownY };
    area.right = std::min(area.right, std::min(m_shownX + viewport()->width(), g.closeX()) + kCloseMargin);
    if (area.isEmpty()) {
        p.restore();
        return;
    }
    p.setClipRect(toQRect(area));
    const int firstRow = std::max(0, area.top / rowHeight);
    const int lastRow = std::min(rows - 1, (area.bottom - 1) / rowHeight);

    if (m_board.settings().stripe) {
        const QColor tint = colourOf(DayGeometry::paleTint(colourRefOf(pal.color(QPalette::Button))));
        for (int row = firstRow | 1; row <= lastRow; row += 2)
            p.fillRect(toQRect(g.rowBand(row)), tint);
    }
    if (m_board.showsOverlaps()) {
        for (int row = firstRow; row <= lastRow; ++row) {
            for (const OverlapMarks::Interval &mark : m_board.overlaps().row(row)) {
                const int left = g.xOfMinute(mark.startMinute);
                p.fillRect(left, row * rowHeight, g.xOfMinute(mark.endMinute) - left, rowHeight, Qt::red);
            }
        }
    }
    paintGrid(p, area, firstRow, lastRow);
    if (!m_board.hasGroup())
        paintHint(p);

    p.setFont(m_barFont);
    if (m_board.settings().noClip)
        paintBarTexts(p, m_board.list(), area);
    paintBars(p, m_board.list(), area);
    paintDrag(p);

    if (m_cross.isShown()) {
        p.fillRect(toQRect(CurrentTimeCross::verticalRect(m_crossLines, g, rows)), Qt::red);
        p.fillRect(toQRect(CurrentTimeCross::horizontalRect(m_crossLines, g)), Qt::red);
    }
    p.restore();
}

void DayView::paintGrid(QPainter &p, const BoardRect &area, int firstRow, int lastRow)
{
    const QPalette &pal = palette();
    const DayGeometry &g = m_board.geometry();
    const int top = std::max(0, area.top);
    const int bottom = std::min(g.contentHeight(m_board.rowCount()), area.bottom);
    const auto vertical = [&](int x) {
        if (top < bottom && x + 2 > area.left && x < area.right)
            etchedVertical(p, x, top, bottom, pal);
    };
    for (int hour = 1; hour <= 24; ++hour)
        vertical(hour * g.pixelPerHour());
    const int left = std::max(0, area.left);
    const int right = std::min(g.contentWidth(), area.right);
    if (left < right) {
        for (int row = firstRow; row <= lastRow; ++row)
            etchedHorizontal(p, left, right, (row + 1) * g.rowHeight() - 2, pal);
    }
    if (g.closesBeforeMidnight())
        vertical(g.closeX());
}

void DayView::paintHint(QPainter &p)
{
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon.paint(&p, QRect(m_shownX + kHintLeft, kHintIconTop, size, size));
    p.setFont(m_hintFont);
    p.setPen(palette().color(QPalette::ButtonText));
    const QRect text(
        m_shownX + kHintLeft, kHintTextTop, kHintTextRight - kHintLeft, kHintTextBottom - kHintTextTop);
    const std::string_view hint = res::message(kNoHintId);
    p.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
        QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size())));
}

void DayView::paintBarTexts(QPainter &p, const DayScheduleList &list, const BoardRect &area)
{
    const int inset = m_board.geometry().textInset();
    const QColor buttonText = palette().color(QPalette::ButtonText);
    for (int index : list.drawOrder()) {
        const ScheduleItem &item = list.item(index);
        // The text runs on to the right: anything in the rows of the area
        // that starts left of its right edge may reach into it.
        if (!item.visible || item.bar.left >= area.right || item.bar.bottom <= area.top
            || item.bar.top >= area.bottom || item.shownText().empty())
            continue;
        const int shift = item.selected ? 1 : 0;
        SelectionFlash::Colours flash;
        const bool flashing = m_flash.isOn(&list, index) && m_flash.colours(flash);
        p.setPen(flashing            ? colourOf(flash.text)
                : item.isTentative() ? buttonText
                                     : colourOf(item.textColour));
        const QPoint at(item.bar.left + inset + shift, item.bar.top + inset + shift);
        p.drawText(QRect(at, QSize(m_board.geometry().contentWidth(), item.bar.height())),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(item.shownText()));
    }
    for (int i = 0; i < list.childCount(); ++i)
        paintBarTexts(p, list.child(i), area);
}

void DayView::paintBars(QPainter &p, const DayScheduleList &list, const BoardRect &area)
{
    // The bar being moved leaves a pale ghost at its place; the bar whose
    // end is dragged is drawn where the drag has it (paintDrag).
    const bool ownList = &list == &m_board.list();
    const int ghost = ownList && m_drag.hidesSource() ? m_drag.sourceIndex() : -1;
    const int resized = ownList && m_drag.isResizing() ? m_drag.sourceIndex() : -1;
    for (int index : list.drawOrder()) {
        const ScheduleItem &item = list.item(index);
        if (!item.visible || !item.bar.intersects(area) || index == resized)
            continue;
        if (index == ghost) {
            if (!item.isConcealed()) {
                p.fillRect(toQRect(item.bar), colourOf(DayGeometry::paleTint(item.record.colour)));
                p.setPen(QPen(palette().color(QPalette::Dark), 1, Qt::DotLine));
                p.drawRect(toQRect(item.bar).adjusted(0, 0, -1, -1));
            }
            continue;
        }
        paintBar(p, list, item);
    }
    for (int i = 0; i < list.childCount(); ++i)
        paintBars(p, list.child(i), area);
}

void DayView::paintDrag(QPainter &p)
{
    const BoardRect shown = m_drag.shownBar();
    if (shown.isEmpty() && m_drag.state() != DragMachine::State::Creating)
        return;
    if (m_drag.state() == DragMachine::State::Creating) {
        p.fillRect(toQRect(shown), palette().color(QPalette::Highlight));
    } else if (m_pasted || m_board.list().isValidIndex(m_drag.sourceIndex())) {
        // The bar in hand, or the bar with its end in hand.
        ScheduleItem item = m_pasted ? *m_pasted : m_board.list().item(m_drag.sourceIndex());
        item.bar = shown;
        if (item.bar.width() < 1)
            item.bar.right = item.bar.left + 1;
        paintBar(p, m_board.list(), item);
    }
    const BoardRect indicator = indicatorRect();
    if (indicator.isEmpty())
        return;
    const int minute = m_drag.indicatorMinute();
    QFont font = m_barFont;
    font.setPixelSize(kIndicatorFontPixels);
    p.setFont(font);
    p.fillRect(toQRect(indicator), kIndicatorColour);
    p.setPen(Qt::black);
    p.drawRect(toQRect(indicator).adjusted(0, 0, -1, -1));
    p.drawText(toQRect(indicator), Qt::AlignCenter,
        QString::fromStdString(res::format(res::text::dragTime, minute / 60, minute % 60)));
    p.setFont(m_barFont);
}

void DayView::paintBar(QPainter &p, const DayScheduleList &list, const ScheduleItem &item)
{
    if (item.isConcealed())
        return;
    const QRect bar = toQRect(item.bar);
    const int inset = m_board.geometry().textInset();
    const int shift = item.selected ? 1 : 0;
    const QRect textArea
        = QRect(QPoint(bar.left() + inset + shift, bar.top() + inset + shift), bar.bottomRight());
    const QString text = QString::fromStdString(item.shownText());

    if (item.isTentative()) {
        if (!text.isEmpty()) {
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, text);
        }
        if (item.selected) {
            p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(bar.adjusted(1, 1, -2, -2));
        } else {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(bar.adjusted(0, 0, -1, -1));
        }
        return;
    }

    SelectionFlash::Colours colours { item.record.colour, item.textColour };
    if (m_flash.isOn(&list, item.listIndex))
        m_flash.colours(colours);
    p.fillRect(bar, colourOf(colours.bar));
    if (!text.isEmpty()) {
        p.setPen(colourOf(colours.text));
        p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, text);
    }
    qDrawWinPanel(&p, bar, palette(), item.selected);
}
