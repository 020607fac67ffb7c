#pragma once

#include "board/model/board_rect.h"
#include "board/model/day_board.h"
#include "board/view/current_time_cross.h"
#include "board/view/selection_flash.h"

#include <QFont>
#include <QPalette>

#include <functional>
#include <optional>

class QPainter;

// What lies over the placed bars while the view paints: the bar in hand,
// the band being drawn, the drag time, the flash and the cross.
struct DayPaintOverlay {
    // The bar being moved leaves a pale ghost at its place (-1: none).
    int ghostIndex = -1;
    // The bar whose end is dragged is not drawn at its place (-1: none).
    int resizedIndex = -1;
    // The bar in hand (moved, carried, pasted or resized) where the drag has it.
    std::optional<ScheduleItem> inHand;
    // The band drawn across the background for a new schedule.
    std::optional<BoardRect> newBand;
    // The drag time indicator and the minute it shows.
    BoardRect indicator;
    int indicatorMinute = 0;
    const SelectionFlash *flash = nullptr;
    // The current-time cross, when it is shown.
    std::optional<CurrentTimeCross::Lines> cross;
    // Paints what an empty board shows instead of bars (in content coordinates).
    std::function<void(QPainter &)> hint;
    // Black and white printing: every bar grey with black text.
    bool mono = false;
};

// Paints a day board's content into any device: the stripes, the overlap
// marks, the hour and row lines, the bars with their texts and what lies
// over them. Coordinates are the content's (the painter is translated by
// the caller); only the rows and bars that meet the area are painted.
class DayPainter {
public:
    DayPainter(const DayBoard &board, const QPalette &palette, const QFont &barFont);

    // The background with stripes and overlap marks, the grid, then the bars.
    void paint(QPainter &p, const BoardRect &area, const DayPaintOverlay &overlay) const;

    // Nothing is painted further right than this past the close time.
    static constexpr int kCloseMargin = 3;
    // The font height of the drag time indicator.
    static constexpr int kIndicatorFontPixels = 12;
    // The grey of every bar in black and white printing (COLORREF).
    static constexpr uint32_t kMonoBarColour = 0xC0C0C0;

private:
    void paintBackground(QPainter &p, const BoardRect &area, int firstRow, int lastRow) const;
    void paintGrid(QPainter &p, const BoardRect &area, int firstRow, int lastRow) const;
    void paintBarTexts(QPainter &p, const DayScheduleList &list, const BoardRect &area,
        const DayPaintOverlay &overlay) const;
    void paintBars(QPainter &p, const DayScheduleList &list, const BoardRect &area,
        const DayPaintOverlay &overlay) const;
    void paintGhost(QPainter &p, const BoardRect &area, const DayPaintOverlay &overlay) const;
    void paintDragMarks(QPainter &p, const DayPaintOverlay &overlay) const;
    void paintBar(QPainter &p, const DayScheduleList &list, const ScheduleItem &item,
        const SelectionFlash *flash, bool mono = false) const;

    const DayBoard &m_board;
    const QPalette &m_palette;
    const QFont &m_barFont;
};
