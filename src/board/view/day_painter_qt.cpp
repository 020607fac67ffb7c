/*
 * Paints the day board for one dirty area in layers, each over the last. The order is row stripes
 * and red overlap marks, the etched grid, the caller's hint, the ghost of a moved bar, and
 * overflowing texts when noClip is set. Then come the bars with the bar in hand, the new band and
 * time indicator, and finally the red now-cross. Only rows meeting the area are visited and
 * painting is clipped to it. Bars and texts recurse into child lists after a list's own items, so
 * child bars lie over their parent's.
 */
#include "board/view/day_painter_qt.h"

#include "board/model/day_geometry.h"
#include "board/qt/colour_ref_qt.h"
#include "res/edit_texts.h"
#include "res/format.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// The drag time indicator's light yellow, and the grey text of a ghost.
const QColor kIndicatorColour(255, 255, 128);
const QColor kGhostText(128, 128, 128);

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

DayPainter::DayPainter(const DayBoard &board, const QPalette &palette, const QFont &barFont)
    : m_board(board)
    , m_palette(palette)
    , m_barFont(barFont)
{
}

void DayPainter::paint(QPainter &p, const BoardRect &area, const DayPaintOverlay &overlay) const
{
    const DayGeometry &g = m_board.geometry();
    const int rowHeight = g.rowHeight();
    // These are the rows meeting the area, clamped to the board: rowHeight 20 with area top 35 and
    // bottom 80 gives rows 1 to 3.
    const int firstRow = std::max(0, area.top / rowHeight);
    const int lastRow = std::min(m_board.rowCount() - 1, (area.bottom - 1) / rowHeight);
    // The clip keeps every layer, including the unclipped texts, inside the area being repainted.
    p.setClipRect(toQRect(area));

    paintBackground(p, area, firstRow, lastRow);
    paintGrid(p, area, firstRow, lastRow);
    if (overlay.hint)
        overlay.hint(p);

    p.setFont(m_barFont);
    paintGhost(p, area, overlay);
    // Texts that run past their bar are drawn before any bar, so each bar painted later covers
    // whatever overflow reaches it.
    if (m_board.settings().noClip)
        paintBarTexts(p, m_board.list(), area, overlay);
    paintBars(p, m_board.list(), area, overlay);
    paintDragMarks(p, overlay);

    // Painted last, so the cross lies over bars and drag marks.
    if (overlay.cross) {
        p.fillRect(toQRect(CurrentTimeCross::verticalRect(*overlay.cross, g, m_board.rowCount())), Qt::red);
        p.fillRect(toQRect(CurrentTimeCross::horizontalRect(*overlay.cross, g)), Qt::red);
    }
}

void DayPainter::paintBackground(QPainter &p, const BoardRect &area, int firstRow, int lastRow) const
{
    const DayGeometry &g = m_board.geometry();
    const int rowHeight = g.rowHeight();
    if (m_board.settings().stripe) {
        // The tint derives from the button colour, passed through COLORREF because paleTint takes
        // that form.
        const QColor tint = qColour(DayGeometry::paleTint(colourRef(m_palette.color(QPalette::Button))));
        // firstRow | 1 is the first odd row at or after firstRow (4 gives 5, and 5 stays 5), and
        // from there every other row is tinted.
        for (int row = firstRow | 1; row <= lastRow; row += 2)
            p.fillRect(toQRect(g.rowBand(row)), tint);
    }
    if (!m_board.showsOverlaps())
        return;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Each overlap interval becomes a red block across the whole row height, between its start
        // and end minutes.
        for (const OverlapMarks::Interval &mark : m_board.overlaps().row(row)) {
            const int left = g.xOfMinute(mark.startMinute);
            p.fillRect(left, row * rowHeight, g.xOfMinute(mark.endMinute) - left, rowHeight, Qt::red);
        }
    }
    (void)area;
}

void DayPainter::paintGrid(QPainter &p, const BoardRect &area, int firstRow, int lastRow) const
{
    const DayGeometry &g = m_board.geometry();
    const int top = std::max(0, area.top);
    const int bottom = std::min(g.contentHeight(m_board.rowCount()), area.bottom);
    const auto vertical = [&](int x) {
        // A line covers x and x + 1, so it is drawn only when that 2 px span meets the area and
        // the clamped rows are not empty.
        if (top < bottom && x + 2 > area.left && x < area.right)
            etchedVertical(p, x, top, bottom, m_palette);
    };
    // Lines stand at 1 to 24 times pixelPerHour; hour 0 gets none.
    for (int hour = 1; hour <= 24; ++hour)
        vertical(hour * g.pixelPerHour());
    const int left = std::max(0, area.left);
    const int right = std::min(g.contentWidth(), area.right);
    if (left < right) {
        for (int row = firstRow; row <= lastRow; ++row)
            etchedHorizontal(p, left, right, (row + 1) * g.rowHeight() - 2, m_palette);
    }
    // An extra line marks the closing time when it falls before midnight.
    if (g.closesBeforeMidnight())
        vertical(g.closeX());
}

void DayPainter::paintBarTexts(
    QPainter &p, const DayScheduleList &list, const BoardRect &area, const DayPaintOverlay &overlay) const
{
    const int inset = m_board.geometry().textInset();
    const QColor buttonText = m_palette.color(QPalette::ButtonText);
    for (int index : list.drawOrder()) {
        const ScheduleItem &item = list.item(index);
        // The text runs on to the right: anything in the rows of the area
        // that starts left of its right edge may reach into it.
        if (!item.visible || item.bar.left >= area.right || item.bar.bottom <= area.top
            || item.bar.top >= area.bottom || item.shownText().empty())
            continue;
        // A selected bar's text moves 1 px right and down, as in paintBar.
        const int shift = item.selected ? 1 : 0;
        SelectionFlash::Colours flash;
        // Flash colours apply only when the flash is on for this item and colours() fills them.
        const bool flashing
            = overlay.flash && overlay.flash->isOn(&list, index) && overlay.flash->colours(flash);
        // The pen is chosen in this order: flash text, then black in mono, then button text for a
        // tentative bar, then the item's own text colour.
        p.setPen(flashing            ? qColour(flash.text)
                : overlay.mono       ? QColor(Qt::black)
                : item.isTentative() ? buttonText
                                     : qColour(item.textColour));
        const QPoint at(item.bar.left + inset + shift, item.bar.top + inset + shift);
        // The rectangle spans the content width and TextDontClip is set, so the text can run past
        // its bar to the right.
        p.drawText(QRect(at, QSize(m_board.geometry().contentWidth(), item.bar.height())),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(item.shownText()));
    }
    for (int i = 0; i < list.childCount(); ++i)
        paintBarTexts(p, list.child(i), area, overlay);
}

void DayPainter::paintBars(
    QPainter &p, const DayScheduleList &list, const BoardRect &area, const DayPaintOverlay &overlay) const
{
    // The bar being moved is in hand (its place shows the ghost), and the
    // bar whose end is dragged is drawn where the drag has it.
    const bool ownList = &list == &m_board.list();
    // Child lists get -1, so the ghost and resized indices only skip the board's own bars.
    const int ghost = ownList ? overlay.ghostIndex : -1;
    const int resized = ownList ? overlay.resizedIndex : -1;
    for (int index : list.drawOrder()) {
        const ScheduleItem &item = list.item(index);
        if (!item.visible || !item.bar.intersects(area) || index == resized || index == ghost)
            continue;
        paintBar(p, list, item, overlay.flash, overlay.mono);
    }
    // The bar in hand lies over the group's own bars, under the child lists.
    if (ownList && overlay.inHand && !overlay.newBand)
        paintBar(p, list, *overlay.inHand, overlay.flash, overlay.mono);
    for (int i = 0; i < list.childCount(); ++i)
        paintBars(p, list.child(i), area, overlay);
}

// The place of the bar being moved: pale, with its text in grey and its
// edge as a bar's.
void DayPainter::paintGhost(QPainter &p, const BoardRect &area, const DayPaintOverlay &overlay) const
{
    const DayScheduleList &list = m_board.list();
    if (!list.isValidIndex(overlay.ghostIndex))
        return;
    const ScheduleItem &item = list.item(overlay.ghostIndex);
    // A concealed item leaves no ghost, just as paintBar draws nothing for it.
    if (!item.visible || item.isConcealed() || !item.bar.intersects(area))
        return;
    const QRect bar = toQRect(item.bar);
    p.fillRect(bar, qColour(DayGeometry::paleTint(item.view().colour)));
    const QString text = QString::fromStdString(item.shownText());
    // A tentative ghost shows only its pale fill and edge.
    if (!text.isEmpty() && !item.isTentative()) {
        const int inset = m_board.geometry().textInset();
        const int shift = item.selected ? 1 : 0;
        p.setPen(kGhostText);
        p.drawText(QRect(QPoint(bar.left() + inset + shift, bar.top() + inset + shift), bar.bottomRight()),
            Qt::AlignLeft | Qt::AlignTop, text);
    }
    // The edge goes on last, sunken when the item is selected.
    qDrawWinPanel(&p, bar, m_palette, item.selected);
}

void DayPainter::paintDragMarks(QPainter &p, const DayPaintOverlay &overlay) const
{
    if (overlay.newBand)
        p.fillRect(toQRect(*overlay.newBand), m_palette.color(QPalette::Highlight));
    if (overlay.indicator.isEmpty())
        return;
    const int minute = overlay.indicatorMinute;
    QFont font = m_barFont;
    // The indicator text uses its own pixel size; the bar font is restored at the end for the
    // layers that follow.
    font.setPixelSize(kIndicatorFontPixels);
    p.setFont(font);
    p.fillRect(toQRect(overlay.indicator), kIndicatorColour);
    p.setPen(Qt::black);
    // The rect is shrunk by 1 px so the 1 px frame lies inside the indicator's fill.
    p.drawRect(toQRect(overlay.indicator).adjusted(0, 0, -1, -1));
    p.drawText(toQRect(overlay.indicator), Qt::AlignCenter,
        QString::fromStdString(res::format(res::text::dragTime, minute / 60, minute % 60)));
    p.setFont(m_barFont);
}

void DayPainter::paintBar(QPainter &p, const DayScheduleList &list, const ScheduleItem &item,
    const SelectionFlash *flash, bool mono) const
{
    if (item.isConcealed())
        return;
    const QRect bar = toQRect(item.bar);
    const int inset = m_board.geometry().textInset();
    const int shift = item.selected ? 1 : 0;
    const QRect textArea
        = QRect(QPoint(bar.left() + inset + shift, bar.top() + inset + shift), bar.bottomRight());
    const QString text = QString::fromStdString(item.shownText());

    // A tentative bar has no fill: its text is in button text colour (black in mono), with a black
    // frame that is thick and inset when selected and dotted otherwise.
    if (item.isTentative()) {
        if (!text.isEmpty()) {
            p.setPen(mono ? QColor(Qt::black) : m_palette.color(QPalette::ButtonText));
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

    SelectionFlash::Colours colours { item.view().colour, item.textColour };
    // Mono replaces both colours; otherwise an active flash writes its colours over them.
    if (mono)
        colours = { kMonoBarColour, 0x000000 };
    else if (flash && flash->isOn(&list, item.listIndex))
        flash->colours(colours);
    p.fillRect(bar, qColour(colours.bar));
    if (!text.isEmpty()) {
        p.setPen(qColour(colours.text));
        p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, text);
    }
    // The panel edge goes on after the fill and text, sunken when the item is selected.
    qDrawWinPanel(&p, bar, m_palette, item.selected);
}
