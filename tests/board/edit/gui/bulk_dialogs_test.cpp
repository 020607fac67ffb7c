/*
 * Exercises bulk registration: BulkPeriodDialog picks a date range and weekday mask, and
 * BulkMemberDialog builds a member list under per-member rules. ScheduleDialog's bulk menu opens
 * either one and, on accept, writes one record per chosen day or member into the month files of a
 * temporary group. Prompts go to a ScriptedPrompter installed by PrompterGuard, which records each
 * text and icon and returns queued answers. Modal dialogs opened from an action are driven by a
 * zero-delay QTimer queued before the trigger, so it fires inside the modal loop.
 */
#include "board/edit/bulk_member_dialog.h"
#include "board/edit/bulk_period_dialog.h"
#include "board/edit/schedule_dialog.h"
#include "board/popups/calendar_popup_widget.h"
#include "group/c_group.h"
#include "group/member_restrictions.h"
#include "platform/prompter.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Every text a dialog shows on its labels and buttons.
QStringList shownTexts(const QWidget &dialog)
{
    // Collecting every label and button text lets a test check that a caption is shown without
    // knowing which widget holds it.
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text();
    return texts;
}

QStringList rows(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

// With VELMORA_SCREENSHOT_DIR set, keeps a picture of the dialog to look at.
void keepPicture(QWidget &widget, const char *name)
{
    // Nothing is saved without the variable; with it, the picture goes to that folder under the
    // given name.
    if (const char *dir = std::getenv("VELMORA_SCREENSHOT_DIR"))
        widget.grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromUtf8(name));
}

TEST(BulkPeriodDialogTest, ShowsThePeriodAndEnablesItOnlyWhenTicked)
{
    // Starting on 28 December gives a seven-day range ending 3 January, as the two labels show.
    const PeriodChoice start = PeriodChoice::startingOn(DateTime::fromFields(2026, 12, 28, 10, 0));
    BulkPeriodDialog dialog(start, nullptr);
    dialog.show();
    keepPicture(dialog, "bulk_period.png");
    const QStringList texts = shownTexts(dialog);
    for (const char *text :
        { "以下の期間指定を有効にする(&V)\n（有効にしなければ普通のスケジュール登録になります）",
            "同じ内容で登録する期間を指定します：", "から", "まで", "期間中のパターンを指定できます：", "日",
            "月", "火", "水", "木", "金", "土", "曜日クリア",
            "誤って登録を行っても、修正するときには一つ一つ行うことになりますので、注意して下さい。", "OK",
            "ｷｬﾝｾﾙ" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("期間指定"));
    EXPECT_EQ(dialog.firstDateLabel()->text(), QStringLiteral("2026年12月28日(月)"));
    EXPECT_EQ(dialog.lastDateLabel()->text(), QStringLiteral("2027年1月3日(日)"));

    // Date buttons and weekday boxes stay disabled until the enable box is ticked.
    EXPECT_FALSE(dialog.firstDateButton()->isEnabled());
    EXPECT_FALSE(dialog.weekdayBox(1)->isEnabled());
    dialog.enableBox()->click();
    EXPECT_TRUE(dialog.choice().enabled);
    EXPECT_TRUE(dialog.firstDateButton()->isEnabled());
    EXPECT_TRUE(dialog.clearWeekdaysButton()->isEnabled());

    for (int w = 1; w <= 7; ++w)
        EXPECT_TRUE(dialog.weekdayBox(w)->isChecked()) << w;
    dialog.clearWeekdaysButton()->click();
    EXPECT_EQ(dialog.choice().weekdays, 0);
    // Ticking weekday 7 alone gives 0x40, so weekday w is bit w-1 of the mask.
    dialog.weekdayBox(7)->click();
    EXPECT_EQ(dialog.choice().weekdays, 0x40);
}

TEST(BulkPeriodDialogTest, DateButtonsOpenTheCalendarUnderThem)
{
    BulkPeriodDialog dialog(PeriodChoice::startingOn(DateTime::fromFields(2026, 12, 28)), nullptr);
    dialog.enableBox()->click();
    dialog.show();
    dialog.lastDateButton()->click();
    auto *calendar = qobject_cast<CalendarPopupWidget *>(dialog.popup());
    ASSERT_NE(calendar, nullptr);
    // The calendar opens at the button's bottom-left corner, in global coordinates.
    EXPECT_EQ(
        calendar->pos(), dialog.lastDateButton()->mapToGlobal(QPoint(0, dialog.lastDateButton()->height())));
    dialog.lastDateButton()->click(); // a second press closes it
    EXPECT_FALSE(calendar->isVisible());

    dialog.setLastDate(2027, 1, 15);
    EXPECT_EQ(dialog.lastDateLabel()->text(), QStringLiteral("2027年1月15日(金)"));
    // 28 December to 15 January inclusive is 4 + 15 = 19 days, all kept because every weekday is
    // still ticked.
    EXPECT_EQ(dialog.choice().dates().size(), 19u);
}

TEST(BulkMemberDialogTest, AddsEachMemberOnceUnderItsRule)
{
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    const std::map<std::string, int> rules { { "roomA", MemberRestrictions::kRefused },
        { "tanaka", MemberRestrictions::kTentativeOnly } };
    // Codes absent from the map count as allowed, so only roomA and tanaka carry a rule.
    const MemberChoice::Check check = [&rules](const StoredText &code) {
        const auto found = rules.find(code.utf8());
        return found == rules.end() ? MemberRestrictions::kAllowed : found->second;
    };
    BulkMemberDialog dialog(
        { { "sato", "佐藤" }, { "roomA", "会議室A" }, { "tanaka", "田中" }, { "kato", "加藤" } }, {}, check);
    dialog.show();
    keepPicture(dialog, "bulk_members.png");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("一括登録"));
    const QStringList texts = shownTexts(dialog);
    for (const char *text : { "以下のメンバーに、同じスケジュールを一括して登録します。",
             "※一旦登録した後の変更・削除は、個々のメンバー毎に行なう必要があります。", "全てのメンバー：",
             "選択されているメンバー：", "追加(&A) >>", "削除(&D) <<", "全て追加(&E)", "OK", "ｷｬﾝｾﾙ" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(dialog.allList()->headerItem()->text(0), QStringLiteral("メンバー"));
    EXPECT_EQ(dialog.allList()->columnWidth(0), 120);

    // Nobody chosen: OK refuses and the dialog stays.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, "メンバーは少なくとも1以上選択して下さい。");
    EXPECT_EQ(prompter.prompts()[0].icon, PromptIcon::Exclamation);

    // Item 2 is tanaka, whose tentative-only rule still lets it in, and only once. Item 1 is
    // roomA, whose refusal keeps it out without a prompt, so the prompt count stays at 1.
    dialog.allList()->setCurrentItem(dialog.allList()->topLevelItem(2));
    dialog.addButton()->click();
    dialog.addButton()->click(); // already chosen
    dialog.allList()->setCurrentItem(dialog.allList()->topLevelItem(1));
    dialog.addButton()->click(); // refused
    EXPECT_EQ(rows(dialog.chosenList()), QStringList { QStringLiteral("田中") });
    // Add-all appends each remaining member that is neither chosen nor refused, in list order.
    dialog.addAllButton()->click();
    EXPECT_EQ(rows(dialog.chosenList()),
        (QStringList { QStringLiteral("田中"), QStringLiteral("佐藤"), QStringLiteral("加藤") }));
    // The flag is true only for tanaka, the member whose rule is kTentativeOnly.
    const std::vector<MemberChoice::Entry> chosen { { "tanaka", true }, { "sato", false },
        { "kato", false } };
    EXPECT_EQ(dialog.choice().entries(), chosen);

    dialog.chosenList()->setCurrentItem(dialog.chosenList()->topLevelItem(1));
    // Removing row 1 drops 佐藤, and the later accept then succeeds without a further prompt.
    dialog.removeButton()->click();
    EXPECT_EQ(rows(dialog.chosenList()), (QStringList { QStringLiteral("田中"), QStringLiteral("加藤") }));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.prompts().size(), 1u);
}

class BulkScheduleDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_group.create(m_dir.file("sales.group"), "営業部", 0));
        ASSERT_EQ(m_group.addMember("佐藤", "sato", "", false), 0);
        ASSERT_EQ(m_group.addMember("鈴木", "suzuki", "", false), 1);
        ASSERT_EQ(m_group.addMember("会議室A", "roomA", "", true), 2);
        m_group.leaveEditMode();
    }

    ScheduleDialog::Context context()
    {
        ScheduleDialog::Context c;
        c.group = &m_group;
        // The registrant name and the random source are fixed, so runs repeat.
        c.registration = { &m_group, nullptr, [] { return std::string("山田"); } };
        c.random = [] { return 0; };
        return c;
    }

    // The two hours are not ordered; the period test passes 18 and then 10.
    static ScheduleRecord band(const std::string &member, int day, int h1, int h2)
    {
        ScheduleRecord r;
        r.memberCode = member;
        r.start = DateTime::fromFields(2026, 12, day, h1, 0);
        r.end = DateTime::fromFields(2026, 12, day, h2, 0);
        return r;
    }

    void hold(const ScheduleRecord &record)
    {
        ScheduleFile file(&m_group);
        file.setPath(ScheduleFile::monthPath(m_group.path(), 2026, 12));
        // Writing straight to the month file, outside any dialog, gives later registrations
        // something to overlap.
        ASSERT_GE(file.add(record), 0);
    }

    std::vector<ScheduleRecord> records(int year, int month) const
    {
        // A fresh ScheduleFile reads back what the dialog wrote, in stored order.
        ScheduleFile file;
        file.setPath(ScheduleFile::monthPath(m_group.path(), year, month));
        file.load();
        std::vector<ScheduleRecord> out;
        for (int i = 0; i < file.recordCount(); ++i)
            out.push_back(file.record(i));
        return out;
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    // Because it is declared after m_prompter, the guard is destroyed first and never outlives the
    // prompter it installed; m_group likewise goes before m_dir.
    PrompterGuard m_guard { m_prompter };
    CGroup m_group;
};

TEST_F(BulkScheduleDialogTest, TheBulkMenuIsOfferedForNewSchedulesOnly)
{
    ScheduleDialog created(ScheduleForm::Mode::New, band("sato", 16, 9, 10), context(), {});
    EXPECT_TRUE(created.bulkButton()->isEnabled());
    ASSERT_NE(created.bulkButton()->menu(), nullptr);
    EXPECT_EQ(created.bulkPeriodAction()->text(), QStringLiteral("期間を指定して登録(&R)..."));
    EXPECT_EQ(created.bulkMembersAction()->text(), QStringLiteral("メンバーを指定して一括登録(&A)..."));
    ScheduleDialog changed(ScheduleForm::Mode::Change, band("sato", 16, 9, 10), context(), {});
    EXPECT_FALSE(changed.bulkButton()->isEnabled());
}

TEST_F(BulkScheduleDialogTest, ThePeriodDialogPutsTheRegistrationIntoPeriodMode)
{
    ScheduleDialog dialog(ScheduleForm::Mode::New, band("sato", 16, 9, 10), context(), {});
    // trigger returns only after the modal dialog closes, so the answer must be queued before it
    // is called.
    const auto answer = [](bool tick) {
        QTimer::singleShot(0, [tick] {
            auto *period = qobject_cast<BulkPeriodDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(period, nullptr);
            // It opens on a week from the schedule's date.
            EXPECT_EQ(period->firstDateLabel()->text(), QStringLiteral("2026年12月16日(水)"));
            if (period->enableBox()->isChecked() != tick)
                period->enableBox()->click();
            period->accept();
        });
    };
    answer(true);
    dialog.bulkPeriodAction()->trigger();
    EXPECT_EQ(dialog.bulkMode(), ScheduleDialog::BulkMode::Period);
    EXPECT_TRUE(dialog.bulkPeriodAction()->isChecked());
    // The period ends six days after the schedule's date.
    EXPECT_EQ(dialog.periodChoice().last, DateTime::fromFields(2026, 12, 22));
    answer(false); // not enabled: a plain registration again
    dialog.bulkPeriodAction()->trigger();
    EXPECT_EQ(dialog.bulkMode(), ScheduleDialog::BulkMode::None);
}

TEST_F(BulkScheduleDialogTest, TheMemberDialogOffersTheGroupAndKeepsTheChoice)
{
    ScheduleDialog dialog(ScheduleForm::Mode::New, band("sato", 16, 9, 10), context(), {});
    const auto answer = [](const QStringList &alreadyChosen) {
        QTimer::singleShot(0, [alreadyChosen] {
            auto *members = qobject_cast<BulkMemberDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(members, nullptr);
            EXPECT_EQ(rows(members->allList()),
                (QStringList { QStringLiteral("佐藤"), QStringLiteral("鈴木"), QStringLiteral("会議室A") }));
            // The second opening lists 鈴木 as chosen, so the dialog is seeded with the previous
            // choice.
            EXPECT_EQ(rows(members->chosenList()), alreadyChosen);
            members->allList()->setCurrentItem(members->allList()->topLevelItem(1));
            members->addButton()->click();
            members->accept();
        });
    };
    answer({});
    dialog.bulkMembersAction()->trigger();
    EXPECT_EQ(dialog.bulkMode(), ScheduleDialog::BulkMode::Members);
    EXPECT_TRUE(dialog.bulkMembersAction()->isChecked());
    answer({ QStringLiteral("鈴木") });
    dialog.bulkMembersAction()->trigger();
    // Adding 鈴木 again keeps a single entry.
    EXPECT_EQ(dialog.memberChoice().size(), 1);
}

TEST_F(BulkScheduleDialogTest, PeriodModeWritesEveryChosenDayIntoItsMonth)
{
    hold(band("roomA", 31, 9, 11));
    ScheduleDialog::Settings settings;
    settings.confirm = true;
    // The band runs from 18:00 to 10:00, yet each written record spans 10:00 to 18:00. With
    // confirm set, the first prompt is a question that the queued Ok answers.
    ScheduleDialog dialog(ScheduleForm::Mode::New, band("roomA", 16, 18, 10), context(), settings);
    dialog.contentEdit()->setPlainText(QStringLiteral("定例"));
    PeriodChoice period = PeriodChoice::startingOn(DateTime::fromFields(2026, 12, 28));
    period.enabled = true;
    period.setWeekday(1, false);
    // With weekdays 1 and 7 cleared, the period keeps 28 December to 1 January and drops 2 and 3
    // January.
    period.setWeekday(7, false);
    dialog.setPeriodChoice(period);
    m_prompter.queueAnswer(PromptAnswer::Ok);
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_prompter.prompts().size(), 2u);
    EXPECT_EQ(m_prompter.prompts()[0].text, "一括登録します。よろしいですか？");
    // 31 December collides with the held 9:00–11:00 booking, so that day alone is reported and the
    // other days are still written.
    EXPECT_EQ(m_prompter.prompts()[1].text,
        "2026年12月31日(木)分のスケジュールが重複のために登録失敗しました。\r\n"
        "スケジュールが重複していないか確認して下さい。");
    EXPECT_EQ(m_prompter.prompts()[1].icon, PromptIcon::Exclamation);
    const auto december = records(2026, 12);
    ASSERT_EQ(december.size(), 4u); // the held room, then 28 to 30
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(december[size_t(i)].start, DateTime::fromFields(2026, 12, 27 + i, 10, 0));
        EXPECT_EQ(december[size_t(i)].end, DateTime::fromFields(2026, 12, 27 + i, 18, 0));
        EXPECT_EQ(december[size_t(i)].content, "定例");
    }
    // The 1 January copy lands in the January file.
    const auto january = records(2027, 1);
    ASSERT_EQ(january.size(), 1u);
    EXPECT_EQ(january[0].start, DateTime::fromFields(2027, 1, 1, 10, 0));
}

TEST_F(BulkScheduleDialogTest, MemberModeReportsEachMemberThatFailed)
{
    hold(band("roomA", 16, 9, 11));
    ScheduleDialog dialog(ScheduleForm::Mode::New, band("sato", 16, 10, 12), context(), {});
    MemberChoice members;
    for (const char *code : { "suzuki", "roomA", "sato" })
        members.add(code, {});
    dialog.setMemberChoice(members);
    EXPECT_EQ(dialog.bulkMode(), ScheduleDialog::BulkMode::Members);
    // Without confirm, the only prompt is roomA's overlap with its 9:00–11:00 hold.
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text,
        "メンバー“会議室A”のスケジュールの登録に失敗しました。\r\n"
        "スケジュールが重複していないか確認して下さい。");
    const auto december = records(2026, 12);
    ASSERT_EQ(december.size(), 3u);
    // suzuki and sato follow the hold in the chosen order, and roomA is skipped.
    EXPECT_EQ(december[1].memberCode, "suzuki");
    EXPECT_EQ(december[2].memberCode, "sato");
}

TEST_F(BulkScheduleDialogTest, OneChosenMemberIsAPlainRegistrationForThatMember)
{
    hold(band("roomA", 16, 9, 11));
    ScheduleDialog::Context c = context();
    std::vector<std::string> asked;
    c.mayRegister = [&asked](const StoredText &code) {
        asked.push_back(code.utf8());
        return MemberRestrictions::kTentativeOnly;
    };
    ScheduleDialog dialog(ScheduleForm::Mode::New, band("sato", 16, 10, 12), c, {});
    MemberChoice members;
    members.add("roomA", c.mayRegister);
    dialog.setMemberChoice(members);
    dialog.accept();
    // As a plain registration: the room's rule is asked again, the overlap
    // names the holder and the dialog stays for another time.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The rule is asked once when roomA is added and again on the plain registration path.
    EXPECT_EQ(asked, (std::vector<std::string> { "roomA", "roomA" }));
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    // rfind from position 0 returns 0 exactly when the text starts with that message.
    EXPECT_EQ(m_prompter.prompts()[0].text.rfind(std::string(res::message(57351)), 0), 0u);
    EXPECT_EQ(dialog.memberBox()->currentData().toString(), QStringLiteral("roomA"));

    // Moved to 11:00, the band no longer overlaps the 9:00–11:00 hold.
    dialog.setStartTime(11, 0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const auto december = records(2026, 12);
    ASSERT_EQ(december.size(), 2u);
    EXPECT_EQ(december[1].memberCode, "roomA");
    // The tentative-only rule leaves TentativeMark set on the written record.
    EXPECT_EQ(december[1].flags() & scheduleflags::TentativeMark, scheduleflags::TentativeMark);
    EXPECT_EQ(dialog.written().memberCode, "roomA");
}

} // namespace
