/*
 * Drives the search dialog against a real group file and main window. Each test enters text and a
 * period, runs the search and waits for it, then checks the messages shown, the result list, the
 * period kept in the per-user registry and what activating a row does to the board. The fixture
 * writes three schedules into the January and March 2026 files and opens the group on 1 July, so a
 * jump to a found schedule must change the board's date. Prompts go to a scripted prompter
 * installed for the fixture's lifetime, so tests read them instead of seeing dialogs.
 */
#include "app/app_context.h"
#include "app/main_window.h"
#include "app/search/search_dialog.h"
#include "app/settings.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "group/c_group.h"
#include "group/holiday_calendar.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Builds a one-hour schedule starting on the hour; the end uses hour + 1, and every call here
// passes an hour well below 23.
ScheduleRecord schedule(
    const std::string &member, int year, int month, int day, int hour, const std::string &content)
{
    ScheduleRecord r;
    r.memberCode = member;
    r.start = DateTime::fromFields(year, month, day, hour, 0);
    r.end = DateTime::fromFields(year, month, day, hour + 1, 0);
    r.content = content;
    return r;
}

// A group with a person and a room, a few schedules in 2026, and the board.
class SearchDialogTest : public testing::Test {
protected:
    // Members are added and edit mode is left first. Schedules are then written straight to the
    // month files before the context and window exist, so the window finds them when it opens the
    // group.
    SearchDialogTest()
    {
        CGroup group;
        EXPECT_TRUE(group.create(m_path, "営業部", 0));
        EXPECT_GE(group.addMember("佐藤", "M1", "", false), 0);
        EXPECT_GE(group.addMember("会議室", "R1", "", true), 0);
        group.leaveEditMode();
        EXPECT_EQ(add(schedule("M1", 2026, 1, 5, 9, "定例会議")), 0);
        EXPECT_EQ(add(schedule("R1", 2026, 3, 10, 13, "役員会議")), 0);
        // Index 1 because the March file already holds the room's schedule at index 0.
        EXPECT_EQ(add(schedule("M1", 2026, 3, 12, 10, "研修")), 1);
        // The context gets the temp folder with a trailing slash and a registry built on two files
        // inside it.
        m_context = std::make_unique<AppContext>(m_dir.path() + "/",
            std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg")));
        m_window = std::make_unique<MainWindow>(*m_context);
        EXPECT_TRUE(m_window->openGroup(m_path, DateTime::fromFields(2026, 7, 1)));
    }

    // Opens the month file of the record's start and returns the index add gives the record there.
    int add(const ScheduleRecord &r)
    {
        const auto f = r.start.fields();
        ScheduleFile file;
        file.setMonth(f->year, f->month, m_path);
        return file.add(r);
    }

    // Each test makes its own dialog, and activating a row is routed to the main window's
    // jumpToSchedule.
    std::unique_ptr<CSearchDlg> dialog()
    {
        return std::make_unique<CSearchDlg>(m_context->group(), m_context->registry(), m_context->holidays(),
            [this](const ScheduleRecord &record) { m_window->jumpToSchedule(record); });
    }

    // Loops over processEvents until isSearching turns false; a search that never finished would
    // hang the test here.
    static void waitFor(const CSearchDlg &dialog)
    {
        while (dialog.isSearching())
            QApplication::processEvents();
    }

    // Reads a value the dialog keeps under the per-user property key; an absent value reads as an
    // empty string.
    std::string stored(const char *name) const
    {
        return m_context->registry()
            .string(RegistryRoot::CurrentUser, Settings::kPropertyKey, name)
            .value_or(std::string());
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    // The guard makes m_prompter the current prompter; it is declared after it, so it is built
    // after it and destroyed before it.
    PrompterGuard m_guard { m_prompter };
    // Declared after m_dir, so the folder exists when the path is formed.
    std::string m_path = m_dir.file("sales.group");
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(SearchDialogTest, RefusesAnEmptyTextAndAPeriodThatIsNoDate)
{
    auto d = dialog();
    // No text yet: this run gives the first prompt and starts no search.
    d->runSearch();
    d->textEdit()->setText(QStringLiteral("会議"));
    // Seven digits are no YYYYMMDD date, so the second run stops at the period.
    d->firstEdit()->setText(QStringLiteral("2026013"));
    d->runSearch();
    ASSERT_EQ(m_prompter.prompts().size(), 2u);
    EXPECT_EQ(m_prompter.prompts()[0].text, "検索文字を入力して下さい。");
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(m_prompter.prompts()[1].text,
        "検索期間は、カレンダーから選択するか、正しくYYYYMMDD形式で指定して下さい。");
    EXPECT_EQ(m_prompter.prompts()[1].icon, PromptIcon::Stop);
    EXPECT_FALSE(d->isSearching());
    // A refused search stores no period.
    EXPECT_EQ(stored("SearchDte"), "");
}

TEST_F(SearchDialogTest, ListsWhatItFindsNewestFirstAndKeepsThePeriodInOrder)
{
    auto d = dialog();
    d->textEdit()->setText(QStringLiteral("会議"));
    // The ends are given the wrong way round; after the search the fields and the stored values
    // are in order.
    d->firstEdit()->setText(QStringLiteral("20261231"));
    d->lastEdit()->setText(QStringLiteral("20260101"));
    d->runSearch();
    EXPECT_TRUE(d->progress()->isVisibleTo(d.get())); // twelve months
    waitFor(*d);
    EXPECT_FALSE(d->progress()->isVisibleTo(d.get()));
    EXPECT_EQ(d->firstEdit()->text(), QStringLiteral("20260101"));
    EXPECT_EQ(d->lastEdit()->text(), QStringLiteral("20261231"));
    EXPECT_EQ(stored("SearchDts"), "20260101");
    EXPECT_EQ(stored("SearchDte"), "20261231");

    QTreeWidget *list = d->resultList();
    // 研修 does not contain 会議, so two of the three schedules are listed, March's first.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("日時"));
    EXPECT_GE(list->columnWidth(0), 180);
    // Dates are not cut off.
    EXPECT_GT(list->columnWidth(0), list->fontMetrics().horizontalAdvance(list->topLevelItem(0)->text(0)));
    EXPECT_EQ(list->columnWidth(1), 100);
    EXPECT_EQ(list->columnWidth(2), 250);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("2026年3月10日(火) 13:00～14:00"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("会議室"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("役員会議"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("定例会議"));
    d->resize(600, 420);
    // When this environment variable is set, the dialog is also saved as an image.
    if (const char *dir = std::getenv("VELMORA_SCREENSHOT_DIR"))
        d->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/search_dialog.png"));

    // A new dialog opens on the period kept.
    auto again = dialog();
    EXPECT_EQ(again->firstEdit()->text(), QStringLiteral("20260101"));
    EXPECT_EQ(again->lastEdit()->text(), QStringLiteral("20261231"));
}

TEST_F(SearchDialogTest, ADoubleClickShowsTheScheduleOnTheBoardInTheListMode)
{
    // The board starts in personal mode; activating a row must switch it to the list mode.
    m_window->setMode(DisplayMode::Personal);
    auto d = dialog();
    d->textEdit()->setText(QStringLiteral("会議"));
    d->firstEdit()->setText(QStringLiteral("20260101"));
    d->lastEdit()->setText(QStringLiteral("20260331"));
    d->runSearch();
    waitFor(*d);
    ASSERT_EQ(d->found().size(), 2u);
    // Row 0 is the newest hit, the room's schedule of 10 March.
    d->activateRow(0);
    EXPECT_EQ(m_window->mode(), DisplayMode::List);
    EXPECT_EQ(m_context->date(), DateTime::fromFields(2026, 3, 10));
    // The found schedule must be the board's selected item, not merely on the shown day.
    const ScheduleHit hit = m_window->board()->dayView()->board().selection();
    ASSERT_TRUE(hit.isItem());
    EXPECT_EQ(hit.list->item(hit.index).record().content, "役員会議");
    // A successful jump shows no message.
    EXPECT_TRUE(m_prompter.prompts().empty());
    if (const char *dir = std::getenv("VELMORA_SCREENSHOT_DIR")) {
        m_window->resize(900, 400);
        m_window->show();
        QApplication::processEvents();
        m_window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/search_found_on_board.png"));
    }
}

TEST_F(SearchDialogTest, AScheduleDeletedSinceTheSearchIsReported)
{
    auto d = dialog();
    d->textEdit()->setText(QStringLiteral("役員"));
    d->firstEdit()->setText(QStringLiteral("20260301"));
    d->lastEdit()->setText(QStringLiteral("20260331"));
    d->runSearch();
    waitFor(*d);
    ASSERT_EQ(d->found().size(), 1u);
    // The board shows March; then another user deletes the schedule.
    d->activateRow(0);
    ScheduleFile file;
    file.setMonth(2026, 3, m_path);
    ASSERT_EQ(file.remove(0, "鈴木"), 2);
    // The row still holds the old record, so this second jump finds it gone and shows message 25.
    d->activateRow(0);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(25));
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Exclamation);
}

TEST_F(SearchDialogTest, TheCalendarButtonOpensOnTheFieldsDateAndClosesOnTheSecondPress)
{
    auto d = dialog();
    d->show();
    d->firstEdit()->setText(QStringLiteral("20260214"));
    // The first press opens the popup on the date typed in the field; the second closes it and the
    // dialog's popup pointer becomes null.
    d->firstButton()->click();
    ASSERT_NE(d->popup(), nullptr);
    EXPECT_TRUE(d->popup()->isVisible());
    d->firstButton()->click();
    EXPECT_EQ(d->popup(), nullptr);
}

} // namespace
