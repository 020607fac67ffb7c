/*
 * Prints the board the screen shows, page by page, on paper measured in tenths of a millimetre.
 * printBoard computes a PrintLayout from the paper size, builds a second DayBoard whose row height
 * and pixels per hour suit the paper, and fills it with copyBoard. A PagePainter then draws each
 * page. It fills the page white, draws the title on the first page only, and on every page draws
 * the ruler, the index column and the body for that page's rows. The ruler and the body share one
 * horizontal stretch, so the visible minutes span exactly the band right of splitX.
 */
#include "app/outputs/board_printer_qt.h"

#include "board/model/day_board.h"
#include "board/model/month_days.h"
#include "board/qt/colour_ref_qt.h"
#include "board/view/day_painter_qt.h"
#include "board/view/index_cell_painter_qt.h"
#include "board/view/time_ruler_widget.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "res/output_texts.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// The ruler's labels are 10 points high, in units of 0.1 mm.
constexpr int kRulerFontUnits = 10 * 254 / 72;

// One point is 254/72 tenths of a millimetre, truncated; 9 points gives 2286 / 72 = 31. Small
// sizes are raised to 1 so a font is never zero high.
int pointsToUnits(int points)
{
    return std::max(1, points * 254 / 72);
}

// An empty family in the settings keeps Qt's default family. The size is set in pixels because the
// painter's window units are tenths of a millimetre, so 35 "pixels" print 3.5 mm high.
QFont paperFont(const BoardSettings &settings, int units)
{
    QFont font;
    if (!settings.font.empty())
        font.setFamilies({ QString::fromStdString(settings.font) });
    font.setPixelSize(std::max(1, units));
    return font;
}

// The screen's schedules placed anew with the paper's row height and scale.
void copyBoard(const DayBoard &screen, DayBoard &paper, const HolidayCalendar *holidays)
{
    // Each referenced member's own list is read back into plain records, so the paper board can
    // place them with its own geometry.
    const auto recordsOf = [](const DayScheduleList &list) {
        std::vector<ScheduleRecord> records;
        records.reserve(list.items().size());
        for (const ScheduleItem &item : list.items())
            records.push_back(item.record());
        return records;
    };
    std::vector<ReferenceMonths::Member> references;
    for (int i = 0; i < screen.list().childCount(); ++i) {
        const DayScheduleList &child = screen.list().child(i);
        references.push_back({ child.memberRow(), child.referencedCode(), recordsOf(child) });
    }
    // The items share the screen's records; nothing is copied.
    paper.load(screen.hasGroup(), screen.memberCodes(), screen.list().items(), std::move(references));
    // The view is set after load, so the mode, day and member shown decide which rows the paper
    // board lays out, as on screen.
    paper.setView(screen.mode(), screen.date(), screen.shownMember(), holidays);
}

class PagePainter {
public:
    PagePainter(QPainter &p, const BoardPrintJob &job, const PrintLayout &layout, const DayBoard &paper)
        : m_p(p)
        , m_job(job)
        , m_layout(layout)
        , m_paper(paper)
    {
        const DayGeometry &g = paper.geometry();
        // The start is capped at 1439, the last minute of the day, so that an x position inside
        // the day always exists.
        m_xStart = g.xOfMinute(std::min(job.window.startMinute, 1439));
        // An end of 1440 or more means the end of the day, which is the full content width rather
        // than a minute's x position.
        m_xEnd = job.window.endMinute >= 1440 ? g.contentWidth() : g.xOfMinute(job.window.endMinute);
        // The span is kept at least one unit wide, so the division below never divides by zero.
        m_xEnd = std::max(m_xEnd, m_xStart + 1);
        // The stretch maps board x units onto the body band. For example, a band of 1500 units
        // over a span of 1200 board units gives 1.25.
        m_stretch = double(layout.right - layout.splitX) / (m_xEnd - m_xStart);
    }

    void paint(int page)
    {
        // The printable area is whitened first, so every later layer is drawn over white paper
        // whatever the palette's background is.
        m_p.fillRect(
            QRect(m_layout.left, m_layout.top, m_layout.printableWidth(), m_layout.printableHeight()),
            Qt::white);
        if (page == 0)
            paintTitle();
        paintRuler();
        const int first = m_layout.firstRow(page);
        const int count = m_layout.rowsOn(page);
        paintIndex(first, count);
        paintBody(first, count);
    }

private:
    void paintTitle()
    {
        m_p.save();
        m_p.setFont(paperFont(m_job.settings, m_layout.titleHeight()));
        m_p.setPen(Qt::black);
        // The box is two title heights tall so that a font of titleHeight pixels is not cut off;
        // text longer than the width stays on one line.
        m_p.drawText(
            QRect(m_layout.left, m_layout.titleTop(), m_layout.printableWidth(), 2 * m_layout.titleHeight()),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_job.title);
        m_p.restore();
    }

    void paintRuler()
    {
        const int width = m_xEnd - m_xStart;
        m_p.save();
        // The clip keeps labels scrolled left of m_xStart, or past m_xEnd, out of the index column
        // and the margins.
        m_p.setClipRect(
            QRect(m_layout.splitX, m_layout.top, m_layout.right - m_layout.splitX, m_layout.rulerHeight));
        m_p.translate(m_layout.splitX, m_layout.top);
        m_p.scale(m_stretch, 1.0);
        // The labels are drawn in board units starting at m_xStart, and the scale stretches them
        // to the band. The font is the fixed 10-point size, not the schedule fonts.
        TimeRuler::paintLabels(m_p, QRect(0, 0, width, m_layout.rulerHeight), m_paper.geometry(),
            m_job.settings.twelve, paperFont(m_job.settings, kRulerFontUnits), m_job.palette, m_xStart);
        m_p.restore();
    }

    void paintIndex(int first, int count)
    {
        const DayGeometry &g = m_paper.geometry();
        const int bodyTop = m_layout.top + m_layout.rulerHeight;
        m_p.save();
        // The clip covers only this page's rows, so a cell is never drawn over the footer area.
        m_p.setClipRect(
            QRect(m_layout.left, bodyTop, m_layout.splitX - m_layout.left, count * m_layout.rowHeight));
        m_p.setFont(paperFont(m_job.settings,
            m_job.settings.autoFontSize ? g.indexFontPixels() : pointsToUnits(m_job.settings.indexSize)));
        const IndexCellPainter cells(m_job.palette, m_job.settings.stripe);
        const uint32_t text = colourRef(m_job.palette.color(QPalette::ButtonText));
        for (int i = 0; i < count; ++i) {
            const int row = first + i;
            const BoardRect cell { m_layout.left, bodyTop + i * m_layout.rowHeight, m_layout.splitX,
                bodyTop + (i + 1) * m_layout.rowHeight };
            if (m_paper.mode() == BoardMode::Personal) {
                // In personal mode the rows are days. A row past the month's last day stays blank
                // but still uses its place.
                if (row < static_cast<int>(m_paper.days().size())) {
                    const MonthDays::Day &day = m_paper.days()[size_t(row)];
                    cells.paintDayCell(m_p, cell, row, QString::fromStdString(day.label),
                        qColour(MonthDays::colourOf(day.tone, text)), false);
                }
                continue;
            }
            // Without a group, list rows print empty names.
            const GroupMember *member = m_job.group ? m_job.group->member(row) : nullptr;
            cells.paintMemberCell(m_p, cell, row,
                member ? QString::fromStdString(member->displayName()) : QString(),
                member && member->isReference(), false);
        }
        m_p.restore();
    }

    void paintBody(int first, int count)
    {
        const DayGeometry &g = m_paper.geometry();
        const int h = m_layout.rowHeight;
        m_p.save();
        // The order matters. The first translate is in page units, and the last is in board units
        // after the scale. So the first visible minute and the page's first row land at the body's
        // top-left corner, and the x offset is stretched with everything else.
        m_p.translate(m_layout.splitX, m_layout.top + m_layout.rulerHeight);
        m_p.scale(m_stretch, 1.0);
        m_p.translate(-m_xStart, -first * h);
        const QFont barFont = paperFont(m_job.settings,
            m_job.settings.autoFontSize ? g.scheduleFontPixels() : pointsToUnits(m_job.settings.scheSize));
        DayPaintOverlay overlay;
        overlay.mono = m_job.mono;
        DayPainter(m_paper, m_job.palette, barFont)
            .paint(m_p, BoardRect { m_xStart, first * h, m_xEnd, (first + count) * h }, overlay);
        m_p.restore();
    }

    QPainter &m_p;
    const BoardPrintJob &m_job;
    const PrintLayout &m_layout;
    const DayBoard &m_paper;
    int m_xStart = 0;
    int m_xEnd = 1;
    double m_stretch = 1.0;
};

} // namespace

int printBoard(QPrinter &printer, const BoardPrintJob &job)
{
    if (!job.board)
        return 0;
    // With the full page, fullRect is the whole sheet, and the layout's margins come from
    // PrintLayout rather than from the printer.
    printer.setFullPage(true);
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const PrintLayout layout = PrintLayout::compute(static_cast<int>(paper.width()),
        static_cast<int>(paper.height()), job.settings.rowHeight, job.indexShare, job.board->rowCount());
    if (layout.pages == 0)
        return 0;

    // The paper's scale: the visible hours fill the body band.
    const int span = std::max(1, job.window.endMinute - job.window.startMinute);
    BoardSettings settings = job.settings;
    settings.rowHeight = layout.rowHeight;
    // A whole number of board units per hour that nearly fills the band. For example, a band of
    // 1500 units showing 600 minutes gives 1500 * 60 / 600 = 150. m_stretch then absorbs the
    // rounding.
    settings.pixelPerHour = std::max(1, (layout.right - layout.splitX) * 60 / span);
    DayBoard board;
    board.setSettings(settings);
    copyBoard(*job.board, board, job.holidays);
    // The pages must use the paper's settings, not the screen's, for their fonts and row metrics.
    BoardPrintJob paperJob = job;
    paperJob.settings = settings;

    printer.setDocName(QString::fromUtf8(
        res::text::printDocumentName.data(), static_cast<qsizetype>(res::text::printDocumentName.size())));
    QPainter p;
    if (!p.begin(&printer))
        return -1;
    // The window is tenths of a millimetre: an A4 sheet of 210 x 297 mm becomes 2100 x 2970. The
    // viewport maps it onto the device pixels, so all layout values draw in those units.
    p.setWindow(0, 0, static_cast<int>(10 * paper.width()), static_cast<int>(10 * paper.height()));
    p.setViewport(printer.pageLayout().fullRectPixels(printer.resolution()));
    PagePainter pages(p, paperJob, layout, board);
    for (int page = 0; page < layout.pages; ++page) {
        // A failed page feed ends the painter before returning, so the printer is not left with an
        // open painter.
        if (page > 0 && !printer.newPage()) {
            p.end();
            return -1;
        }
        pages.paint(page);
    }
    p.end();
    return layout.pages;
}
