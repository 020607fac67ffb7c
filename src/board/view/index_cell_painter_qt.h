#pragma once

#include "board/model/board_rect.h"

#include <QColor>
#include <QPalette>
#include <QString>

class QPainter;

// Paints the cells of the member column into any device, on screen and on
// paper: the stripe of every second row, the member's name (with the icon of
// a reference member) or the day's label, and the cell's edge. The cell is
// given in the painter's coordinates.
class IndexCellPainter {
public:
    IndexCellPainter(const QPalette &palette, bool stripe);

    void paintMemberCell(QPainter &p, const BoardRect &cell, int row, const QString &name, bool reference,
        bool selected) const;
    void paintDayCell(QPainter &p, const BoardRect &cell, int row, const QString &label, const QColor &colour,
        bool selected) const;

    // How far the sunken edge of a selected cell reaches into the row above.
    static constexpr int kSelectedEdgeRaise = 2;

private:
    void paintStripe(QPainter &p, const QRect &cell, int row) const;
    void paintReferenceIcon(QPainter &p, const QRect &icon) const;
    void paintSunkenEdge(QPainter &p, const QRect &rect) const;
    void paintEtchedBottom(QPainter &p, const QRect &cell) const;

    const QPalette &m_palette;
    bool m_stripe;
};
