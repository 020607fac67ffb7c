/*
 * Paints the member column's cells with QPainter using palette colours. Each cell is painted in a
 * fixed order: the alternate-row stripe, then the reference icon and the text at the rectangles
 * indexcells computes, then either a two-pixel sunken frame for a selected cell or an etched line
 * along an unselected cell's bottom. Member cells and day cells follow the same order; they differ
 * in text colour and in how selection shifts the text. Geometry arrives as BoardRect and is turned
 * into QRect here.
 */
#include "board/view/index_cell_painter_qt.h"

#include "board/model/day_geometry.h"
#include "board/qt/colour_ref_qt.h"
#include "board/view/index_cells.h"

#include <QPainter>

namespace {

QRect toQRect(const BoardRect &r)
{
    // Builds the QRect from the left and top edges and the BoardRect's own width() and height().
    return QRect(r.left, r.top, r.width(), r.height());
}

} // namespace

IndexCellPainter::IndexCellPainter(const QPalette &palette, bool stripe)
    : m_palette(palette)
    , m_stripe(stripe)
{
}

void IndexCellPainter::paintMemberCell(
    QPainter &p, const BoardRect &cell, int row, const QString &name, bool reference, bool selected) const
{
    const QRect rect = toQRect(cell);
    // The stripe goes first so that the icon, the text and the edge are drawn over it.
    paintStripe(p, rect, row);
    if (reference)
        paintReferenceIcon(p, toQRect(indexcells::iconRect(cell, selected)));
    p.setPen(m_palette.color(QPalette::ButtonText));
    p.drawText(toQRect(indexcells::textRect(cell, selected, reference)),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    // A selected member's frame starts kSelectedEdgeRaise (2) pixels above the cell, so it paints
    // over the bottom pixels of the row above.
    if (selected)
        paintSunkenEdge(p, rect.adjusted(0, -kSelectedEdgeRaise, 0, 0));
    else
        paintEtchedBottom(p, rect);
}

void IndexCellPainter::paintDayCell(QPainter &p, const BoardRect &cell, int row, const QString &label,
    const QColor &colour, bool selected) const
{
    const QRect rect = toQRect(cell);
    paintStripe(p, rect, row);
    // Day cells take the unselected text rectangle and never have an icon; selection then moves
    // the text one pixel down only, whereas a member cell's textRect moves one pixel right and
    // down.
    QRect text = toQRect(indexcells::textRect(cell, false, false));
    if (selected)
        text.translate(0, 1);
    p.setPen(colour);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    // Unlike a member cell, a day cell's sunken frame is not raised into the row above.
    if (selected)
        paintSunkenEdge(p, rect);
    else
        paintEtchedBottom(p, rect);
}

void IndexCellPainter::paintStripe(QPainter &p, const QRect &cell, int row) const
{
    // Only odd rows are striped, and only when striping is on; even rows keep whatever lies under
    // them.
    if (!m_stripe || row % 2 == 0)
        return;
    // paleTint works on a COLORREF, hence the round trip from the Button colour through colourRef
    // and back through qColour.
    p.fillRect(cell, qColour(DayGeometry::paleTint(colourRef(m_palette.color(QPalette::Button)))));
}

void IndexCellPainter::paintReferenceIcon(QPainter &p, const QRect &icon) const
{
    // A small framed arrow pointing out of the group.
    p.save();
    // Antialiasing is turned off so the one-pixel frame and the two-pixel arrow stay on whole
    // pixels; save and restore stop this, the pen and the brush from reaching later drawing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(m_palette.color(QPalette::Dark));
    p.setBrush(m_palette.color(QPalette::Base));
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and height,
    // so the rectangle is shrunk by one to stay inside icon.
    p.drawRect(icon.adjusted(0, 0, -1, -1));
    QPen arrow(m_palette.color(QPalette::Highlight));
    arrow.setWidth(2);
    p.setPen(arrow);
    // The shaft runs from near the bottom-left to near the top-right; two 4-pixel strokes from its
    // tip, left and down, form the head. For a 12-pixel icon at (0,0) the shaft goes from (3,9) to
    // (8,3).
    const QPoint from(icon.left() + 3, icon.bottom() - 2);
    const QPoint to(icon.right() - 3, icon.top() + 3);
    p.drawLine(from, to);
    p.drawLine(to, QPoint(to.x() - 4, to.y()));
    p.drawLine(to, QPoint(to.x(), to.y() + 4));
    p.restore();
}

void IndexCellPainter::paintSunkenEdge(QPainter &p, const QRect &rect) const
{
    // Two pixels deep: shadow over dark shadow on the top and left, light
    // over highlight on the bottom and right.
    const QRect outer = rect.adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const auto frame = [&p](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        // The bottom and right lines are drawn after the top and left ones, so the top-right and
        // bottom-left corner pixels take the bottom-right colour.
        p.drawLine(r.topRight(), r.bottomRight());
    };
    frame(outer, m_palette.color(QPalette::Dark), m_palette.color(QPalette::Light));
    frame(inner, m_palette.color(QPalette::Shadow), m_palette.color(QPalette::Midlight));
}

void IndexCellPainter::paintEtchedBottom(QPainter &p, const QRect &cell) const
{
    // Uses the cell's last two pixel rows: dark one row above the bottom, light on the very
    // bottom.
    const int bottom = cell.bottom();
    p.setPen(m_palette.color(QPalette::Dark));
    p.drawLine(cell.left(), bottom - 1, cell.right(), bottom - 1);
    p.setPen(m_palette.color(QPalette::Light));
    p.drawLine(cell.left(), bottom, cell.right(), bottom);
}
