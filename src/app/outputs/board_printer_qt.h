#pragma once

#include "app/outputs/print_layout.h"
#include "board/model/board_settings.h"

#include <QPalette>
#include <QString>

class CGroup;
class DayBoard;
class HolidayCalendar;
class QPrinter;

// What a printout of the board needs: the board as the screen shows it, its
// settings, the title, the member column's share of the window and the
// hours visible on screen.
struct BoardPrintJob {
    const DayBoard *board = nullptr;
    const CGroup *group = nullptr; // the member names of the list mode
    const HolidayCalendar *holidays = nullptr; // the day labels of the personal mode
    BoardSettings settings;
    QString title;
    double indexShare = 0.0;
    PrintTimeWindow window;
    bool mono = false;
    QPalette palette;
};

// Prints the board over as many pages as its rows need: the title on the
// first page, then on every page the time ruler, the index cells and the
// grid and bars of its rows, drawn by the views' own painters. Returns the
// number of pages printed (0 for a board without rows), -1 when the printer
// could not be started.
int printBoard(QPrinter &printer, const BoardPrintJob &job);
