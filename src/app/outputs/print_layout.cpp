/*
 * Turns the paper size, the row-height setting, the member column's share of the window and the
 * row count into page geometry in tenths of a millimetre. It also splits the rows into pages,
 * turns the day view's scroll position into the minutes the paper shows, and builds the first
 * page's title. compute fills every field, and rowsOn, firstRow and titleHeight only read what it
 * stored.
 */
#include "app/outputs/print_layout.h"

#include "res/format.h"
#include "res/output_texts.h"
#include "storage/date_time.h"

#include <algorithm>

namespace {

constexpr int kSideMargin = 160;
constexpr int kTopMargin = 250;
constexpr int kBottomMargin = 200;
constexpr int kLargestRuler = 50;
constexpr int kSmallestTitle = 30;

} // namespace

PrintLayout PrintLayout::compute(
    int paperWidthMm, int paperLengthMm, int rowHeightSetting, double indexShare, int rowCount)
{
    PrintLayout l;
    l.left = kSideMargin;
    l.top = kTopMargin;
    l.right = 10 * paperWidthMm - kSideMargin;
    l.bottom = 10 * paperLengthMm - kBottomMargin;
    // The setting is doubled into tenths of a millimetre, and the floor of 1 keeps the rowsPerPage
    // division from dividing by zero when the setting is zero or negative.
    l.rowHeight = std::max(1, 2 * rowHeightSetting);
    // Example, A4 portrait (210 × 297): bottom = 2970 − 200 = 2770, printable height = 2520, and
    // 5% of that is 126, so the ruler is capped at 50.
    l.rulerHeight = std::min(static_cast<int>(0.05 * l.printableHeight()), kLargestRuler);
    // A share outside 0..1 is clamped, so the split never leaves the printable rectangle.
    const double share = std::clamp(indexShare, 0.0, 1.0);
    l.splitX = l.left + static_cast<int>(share * l.printableWidth());
    l.rowCount = std::max(0, rowCount);
    const int bodyHeight = l.printableHeight() - l.rulerHeight;
    // Continuing A4 with a setting of 20 (h = 40): (2520 − 50) / 40 = 61 rows per page, so 150
    // rows take (150 + 60) / 61 = 3 pages.
    l.rowsPerPage = bodyHeight > 0 ? bodyHeight / l.rowHeight : 0;
    // Paper too small for a single row prints nothing rather than dividing by zero.
    l.pages = l.rowsPerPage > 0 ? (l.rowCount + l.rowsPerPage - 1) / l.rowsPerPage : 0;
    return l;
}

int PrintLayout::rowsOn(int page) const
{
    if (page < 0 || page >= pages)
        return 0;
    // On the last page the remainder is shown: page 2 of the example starts at row 122 and holds
    // 150 − 122 = 28 rows.
    return std::min(rowsPerPage, rowCount - firstRow(page));
}

int PrintLayout::titleHeight() const
{
    return std::max(static_cast<int>(0.5 * rowHeight), kSmallestTitle);
}

PrintTimeWindow PrintTimeWindow::fromView(int scrollX, int clientWidth, int pixelPerHour)
{
    const int scale = std::max(1, pixelPerHour);
    PrintTimeWindow w;
    // The product is taken in long long so that a wide scroll cannot overflow int. Example at 120
    // px/hour: scrollX 960 gives 480 minutes, and a 1200 px client adds 600, so the window ends at
    // minute 1080.
    w.startMinute = std::clamp(static_cast<int>(static_cast<long long>(scrollX) * 60 / scale), 0, 1440);
    const long long end = w.startMinute + static_cast<long long>(std::max(0, clientWidth)) * 60 / scale;
    w.endMinute = static_cast<int>(std::min<long long>(end, 1440));
    return w;
}

std::string printTitle(bool listMode, const std::string &groupName, const DateTime &date,
    const std::string &memberName, const DateTime &today)
{
    std::string shown = memberName;
    if (listMode) {
        const auto f = date.fields();
        // The weekday in parentheses is added only when the date yields fields; otherwise only the
        // name and the long date are shown.
        shown = groupName + " " + date.formatLongDate()
            + (f ? "(" + std::string(DateTime::weekdayLetter(f->dayOfWeek)) + ")" : std::string());
    }
    return res::format(res::text::printTitle, shown.c_str(), today.formatShortDateWithWeekday().c_str());
}
