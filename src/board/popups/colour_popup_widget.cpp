/*
 * Shows the palette grid in a fixed-size tool window. Painting outlines the cell of the current
 * colour. A mouse release on a cell stores that colour, passes it to the chosen callback and
 * closes the window. paintColourPalette is shared with the type picker, which draws the same cells
 * below its list of types.
 */
#include "board/popups/colour_popup_widget.h"

#include "board/popups/colour_palette_grid.h"
#include "board/qt/colour_ref_qt.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {
const char kTitle[] = "Velmora Color";
}

void paintColourPalette(QPainter &painter, const QPalette &palette, int x, int y, uint32_t current)
{
    // This is −1 when the colour is not one of the 64, and then no cell is outlined.
    const int marked = ColourPaletteGrid::indexOf(current);
    for (int i = 0; i < 64; ++i) {
        const auto f = ColourPaletteGrid::fill(i);
        const QRect fill(x + f.left, y + f.top, f.right - f.left, f.bottom - f.top);
        painter.fillRect(fill, qColour(ColourPaletteGrid::colour(i)));
        // Gives each filled cell a 1-pixel sunken frame.
        qDrawShadeRect(&painter, fill, palette, true, 1);
        if (i == marked) {
            const auto c = ColourPaletteGrid::cell(i);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            // The 1-pixel pen adds a pixel to drawRect's size, hence the −1; cell 0 is outlined
            // over x 0..19 and y 1..20.
            painter.drawRect(x + c.left, y + c.top, c.right - c.left - 1, c.bottom - c.top - 1);
        }
    }
}

ColourPopupWidget::ColourPopupWidget(uint32_t current, Chosen chosen, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_current(current & 0xFFFFFF)
    , m_chosen(std::move(chosen))
{
    setWindowTitle(QString::fromLatin1(kTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ColourPaletteGrid::kPopupSize, ColourPaletteGrid::kPopupSize);
}

void ColourPopupWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    paintColourPalette(painter, palette(), 0, 0, m_current);
}

void ColourPopupWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int index = ColourPaletteGrid::indexAt(at.x(), at.y());
    // A release outside the grid leaves the popup open. For example, x 161 falls in column 8, so
    // it gives −1.
    if (index < 0)
        return;
    m_current = ColourPaletteGrid::colour(index);
    if (m_chosen)
        m_chosen(m_current);
    // WA_DeleteOnClose is set, so the widget is deleted after this close.
    close();
}
