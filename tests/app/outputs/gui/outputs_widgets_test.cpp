/*
 * Prints day boards to PDF through printBoard and drives the CSV import dialog, on a group of
 * members m0, m1 and onward in a temporary folder. printToPdf loads a DayBoard with the group's
 * member codes and the fixed schedules of month(), checks its row count, and prints it on A4
 * portrait with no margins. pdfPages then counts the page objects in the file, so the returned
 * page count and the file can be compared. The dialog test runs an import twice, once to the end
 * and once stopped from a timer.
 */
#include "app/outputs/board_printer_qt.h"
#include "app/outputs/csv_import_dialog.h"
#include "board/model/day_board.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A group of `members` people and January 2026 with a few schedules on the 5th.
class OutputsWidgetsTest : public ::testing::Test {
protected:
    void makeGroup(int members)
    {
        ASSERT_TRUE(m_group.create(m_dir.file("sales.group"), "営業部", 0));
        for (int i = 0; i < members; ++i)
            ASSERT_EQ(
                m_group.addMember("社員" + std::to_string(i + 1), "m" + std::to_string(i), "", false), i);
        m_group.leaveEditMode();
    }

    std::vector<ScheduleRecord> month() const
    {
        std::vector<ScheduleRecord> records;
        const auto add
            = [&](int member, int h1, int m1, int h2, int m2, const char *content, uint32_t colour) {
                  ScheduleRecord r;
                  r.memberCode = "m" + std::to_string(member);
                  r.content = content;
                  r.colour = colour;
                  r.start = DateTime::fromFields(2026, 1, 5, h1, m1);
                  r.end = DateTime::fromFields(2026, 1, 5, h2, m2);
                  records.push_back(r);
              };
        add(0, 9, 0, 10, 30, "定例会議", 0x0000FF);
        add(0, 10, 0, 12, 0, "来客対応", 0x00FF80);
        add(1, 13, 0, 17, 0, "外出 (横浜)", 0xFF8000);
        add(2, 7, 0, 9, 30, "早朝作業", 0x808080);
        add(2, 17, 30, 23, 59, "夜間リリース", 0x400080);
        // Member 45 exists only when the group has at least 46 members, as in the 50-member test.
        add(45, 8, 0, 18, 0, "二ページ目", 0x80FFFF);
        return records;
    }

    // Prints the board to a PDF file; the number of pages printed.
    int printToPdf(const std::string &path, bool mono, int rows, BoardMode mode = BoardMode::List)
    {
        DayBoard board;
        BoardSettings settings;
        settings.font = "IPAPGothic";
        board.setSettings(settings);
        // The board is loaded with the group's member codes and the records turned into items.
        board.load(true, DayBoard::memberCodesOf(m_group), itemsOf(month()));
        board.setView(mode, DateTime::fromFields(2026, 1, 5), 0);
        // In list mode there is one row per member; the personal mode has a row for each of
        // January's 31 days.
        EXPECT_EQ(board.rowCount(), rows);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        BoardPrintJob job;
        job.board = &board;
        job.group = &m_group;
        job.settings = settings;
        job.title = QStringLiteral("【営業部 2026年1月5日(月)】  （1月2日(金)出力）");
        job.indexShare = 0.2;
        job.window = PrintTimeWindow::fromView(8 * 50, 10 * 50, 50);
        job.mono = mono;
        job.palette = QApplication::palette();
        return printBoard(printer, job);
    }

    static int pdfPages(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        // -1 when the file cannot be opened, which no expected count equals.
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        // Latin-1 maps each byte to one character, so binary PDF data can be searched as text.
        const QString text = QString::fromLatin1(file.readAll());
        // The lookahead skips /Pages, the page tree node, so only single pages are counted.
        return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    CGroup m_group;
};

TEST_F(OutputsWidgetsTest, APrintToPdfHasAPageForEvery41Rows)
{
    makeGroup(50);
    for (const bool mono : { false, true }) {
        const std::string pdf = m_dir.file(mono ? "mono.pdf" : "colour.pdf");
        // 50 rows at 41 a page make 2 pages, one of 41 rows and one of 9.
        EXPECT_EQ(printToPdf(pdf, mono, 50), 2);
        EXPECT_EQ(pdfPages(pdf), 2);
        // VELMORA_PRINT_SAMPLES names a folder to keep the files in, for a look.
        if (const char *keep = std::getenv("VELMORA_PRINT_SAMPLES"))
            QFile::copy(QString::fromStdString(pdf),
                QString::fromUtf8(keep) + QLatin1Char('/')
                    + QString::fromStdString(pdf.substr(pdf.rfind('/') + 1)));
    }
}

TEST_F(OutputsWidgetsTest, ThePersonalModePrintsTheDaysOfTheMonth)
{
    makeGroup(3);
    const std::string pdf = m_dir.file("personal.pdf");
    EXPECT_EQ(printToPdf(pdf, false, 31, BoardMode::Personal), 1);
    EXPECT_EQ(pdfPages(pdf), 1);
    if (const char *keep = std::getenv("VELMORA_PRINT_SAMPLES"))
        QFile::copy(QString::fromStdString(pdf), QString::fromUtf8(keep) + QStringLiteral("/personal.pdf"));
}

TEST_F(OutputsWidgetsTest, ABoardWithoutRowsPrintsNoPage)
{
    ASSERT_TRUE(m_group.create(m_dir.file("empty.group"), "空", 0));
    m_group.leaveEditMode();
    // A board without rows prints no page, and the printer never creates the file.
    EXPECT_EQ(printToPdf(m_dir.file("none.pdf"), false, 0), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_dir.file("none.pdf"))));
}

TEST_F(OutputsWidgetsTest, TheImportDialogListsEveryLineAndStopsBetweenLines)
{
    makeGroup(2);
    m_dir.write("in.csv", "20260105,0900,1000\r\n20260105,1000\r\n\r\n20260106,0900,1000\r\n");
    int refreshed = 0;
    // No extension and no restrictions, an empty time source, and a callback that counts how often
    // the dialog asks for a refresh.
    CCsvImportDlg dialog({ &m_group, nullptr, nullptr, [] { return std::string("山田"); }, {} },
        [&refreshed] { ++refreshed; });
    dialog.setPath(QString::fromStdString(m_dir.file("in.csv")));
    // Member index 1 has code m1, which the record read back at the end confirms.
    dialog.setMember(1);
    // start() returns only after the run, so its results can be checked at once.
    dialog.start();
    EXPECT_EQ(dialog.results(),
        (QStringList { QStringLiteral("1 行目: 成功しました"),
            QStringLiteral("2 行目: フィールド数が不足です"), QStringLiteral("3 行目: 空行です"),
            QStringLiteral("4 行目: 成功しました") }));
    // One refresh for the finished run.
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(dialog.isRunning());

    // "中止" pressed while the first line is imported: the rest is left.
    QTimer::singleShot(0, &dialog, &CCsvImportDlg::stop);
    dialog.start();
    EXPECT_EQ(dialog.results(), QStringList { QStringLiteral("1 行目: 成功しました") });
    ScheduleFile file(&m_group);
    file.setMonth(2026, 1, m_group.path());
    ASSERT_TRUE(file.load());
    // Three records: two from the first run and one from the stopped run; the third record in the
    // file belongs to m1 as well.
    EXPECT_EQ(file.recordCount(), 3);
    EXPECT_EQ(file.record(2).memberCode, "m1");
}

} // namespace
