/*
 * Drives ScheduleDialog against a real two-member group whose month files live in a temporary
 * folder. Each test builds a Context with context() and a starting record with band(), then lets
 * the dialog accept. Afterwards it checks titles, field defaults, prompt texts and what records()
 * reads back from December's file. Popups, the protection menu and the customise dialog are opened
 * and checked as well. Prompts never reach the screen: ScriptedPrompter keeps each one and returns
 * any answers queued with queueAnswer, and PrompterGuard installs it for the fixture's lifetime.
 */
#include "board/edit/schedule_dialog.h"
#include "board/popups/calendar_popup_widget.h"
#include "board/popups/clock_popup_widget.h"
#include "board/popups/typical_picker_widget.h"
#include "group/c_group.h"
#include "group/typical_schedules.h"
#include "platform/prompter.h"
#include "res/edit_texts.h"
#include "res/form_texts.h"
#include "res/group_texts.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ScheduleDialogTest : public testing::Test {
protected:
    // create leaves the group in edit mode, so members can be added straight away and take indices
    // 0 and 1. leaveEditMode closes it, which is why a later test must call enterEditMode before
    // adding a room.
    void SetUp() override
    {
        ASSERT_TRUE(m_group.create(m_dir.file("sales.group"), "営業部", 0));
        ASSERT_EQ(m_group.addMember("佐藤", "sato", "", false), 0);
        ASSERT_EQ(m_group.addMember("鈴木", "suzuki", "", false), 1);
        m_group.leaveEditMode();
    }

    // The registrant callback always yields 山田 and random always returns 0, so anything the dialog
    // draws from them is repeatable between runs.
    ScheduleDialog::Context context()
    {
        ScheduleDialog::Context c;
        c.group = &m_group;
        c.registration = { &m_group, nullptr, [] { return std::string("山田"); } };
        c.random = [] { return 0; };
        return c;
    }

    // A record for sato on the 16th from h1:00 to h2:00. h1 may be later than h2, as in band(18,
    // 9), to see the dialog put the ends in order.
    ScheduleRecord band(int h1, int h2) const
    {
        ScheduleRecord r;
        r.memberCode = "sato";
        r.start = DateTime::fromFields(2026, 12, 16, h1, 0);
        r.end = DateTime::fromFields(2026, 12, 16, h2, 0);
        return r;
    }

    // Loads the month file afresh on every call, so the result holds only what the dialog really
    // wrote, in file order.
    std::vector<ScheduleRecord> records() const
    {
        ScheduleFile file;
        file.setPath(ScheduleFile::monthPath(m_group.path(), 2026, 12));
        file.load();
        std::vector<ScheduleRecord> out;
        for (int i = 0; i < file.recordCount(); ++i)
            out.push_back(file.record(i));
        return out;
    }

    // Members are destroyed in reverse order: the group goes first, then the guard, which refers
    // to the prompter declared before it, and the folder outlives them all.
    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    CGroup m_group;
};

TEST_F(ScheduleDialogTest, NewScheduleIsFilledAndWritten)
{
    ScheduleDialog::Settings settings;
    settings.user = "山田";
    settings.confirm = true;
    // settings.user fills the registrant field. remark keeps its default here, which leaves the
    // remarks section hidden; the next test sets it and the section shows.
    ScheduleDialog dialog(ScheduleForm::Mode::New, band(18, 9), context(), settings);
    EXPECT_EQ(dialog.windowTitle().toStdString(), res::message(12));
    EXPECT_EQ(dialog.registrantEdit()->text().toStdString(), "山田");
    EXPECT_FALSE(dialog.remarksSection()->isVisibleTo(&dialog));
    dialog.contentEdit()->setPlainText(QStringLiteral("週次会議"));
    dialog.remarksEdit()->setPlainText(QStringLiteral("資料持参"));
    // setCurrentIndex alone emits no activated signal, so the test emits it as a user's pick
    // would. Index 1 is 鈴木, whose code suzuki is what gets saved.
    dialog.memberBox()->setCurrentIndex(1);
    emit dialog.memberBox()->activated(1);
    // Answering the confirmation with Ok lets accept write the record and close the dialog as
    // accepted.
    m_prompter.queueAnswer(PromptAnswer::Ok);
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    // The question names the date and the member now chosen in the box, not sato, whom the record
    // started with.
    EXPECT_EQ(m_prompter.prompts()[0].text,
        "スケジュールを登録します。よろしいですか？\r\n\r\n　日付： 2026年12月16日(水)\r\n　対象： 鈴木");
    const auto written = records();
    ASSERT_EQ(written.size(), 1u);
    const ScheduleRecord &r = written[0];
    EXPECT_TRUE(r.isAdd());
    EXPECT_EQ(r.content, "週次会議");
    EXPECT_EQ(r.remarks, "資料持参");
    EXPECT_EQ(r.memberCode, "suzuki");
    EXPECT_EQ(r.registrant, "山田");
    // No colour was picked, so the form's default colour is stored.
    EXPECT_EQ(r.colour, ScheduleForm::kDefaultColour);
    // Drawn from 18:00 back to 9:00: saved in order.
    EXPECT_EQ(r.start, DateTime::fromFields(2026, 12, 16, 9, 0));
    EXPECT_EQ(r.end, DateTime::fromFields(2026, 12, 16, 18, 0));
}

TEST_F(ScheduleDialogTest, ZeroLengthIsRefusedAndTheDialogStays)
{
    ScheduleDialog::Settings settings;
    settings.remark = true;
    ScheduleDialog dialog(ScheduleForm::Mode::New, band(10, 11), context(), settings);
    EXPECT_TRUE(dialog.remarksSection()->isVisibleTo(&dialog));
    // An end of 10:00 makes the band 10:00 to 10:00, zero minutes long. accept refuses it with an
    // exclamation prompt, leaves the dialog open and writes nothing.
    dialog.setEndTime(10, 0);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::text::zeroLength);
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Exclamation);
    EXPECT_TRUE(records().empty());
}

TEST_F(ScheduleDialogTest, ChangeWritesAModifyOfTheRecord)
{
    ScheduleRecord stored = band(9, 10);
    stored.content = "会議";
    stored.registrant = "鈴木";
    {
        ScheduleFile file(&m_group);
        file.setPath(ScheduleFile::monthPath(m_group.path(), 2026, 12));
        // The month file receives an add at index 0. The block ends that ScheduleFile's life
        // before the dialog writes to the same file.
        stored.index = file.add(stored);
        ASSERT_EQ(stored.index, 0);
    }
    ScheduleDialog::Settings settings;
    settings.confirm = true; // never asked in change mode
    settings.user = "山田";
    ScheduleDialog dialog(ScheduleForm::Mode::Change, stored, context(), settings);
    // Whoever changes the schedule becomes its registrant.
    EXPECT_EQ(dialog.registrantEdit()->text().toStdString(), "山田");
    EXPECT_EQ(dialog.windowTitle().toStdString(), res::message(13));
    EXPECT_EQ(dialog.contentEdit()->toPlainText().toStdString(), "会議");
    // Picking the Afternoon preset resets the times to 13:00 to 17:30, as the written record
    // shows.
    dialog.presetBox()->setCurrentIndex(ScheduleForm::Afternoon);
    emit dialog.presetBox()->activated(ScheduleForm::Afternoon);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // No prompt at all: change mode skips the confirmation that settings.confirm would ask for a
    // new schedule.
    EXPECT_TRUE(m_prompter.prompts().empty());
    const auto written = records();
    ASSERT_EQ(written.size(), 2u);
    // The change is appended as a modify whose target is the stored add at 0, so the add stays in
    // place and the file grows to two records.
    EXPECT_TRUE(written[1].isModify());
    EXPECT_EQ(written[1].target, 0);
    EXPECT_EQ(written[1].start, DateTime::fromFields(2026, 12, 16, 13, 0));
    EXPECT_EQ(written[1].end, DateTime::fromFields(2026, 12, 16, 17, 30));
    EXPECT_EQ(written[1].registrant, "山田");
}

TEST_F(ScheduleDialogTest, AnOverlapInARoomKeepsTheDialogOpen)
{
    // The room is added with its last argument true, unlike the two people in SetUp, and takes
    // index 2 after them.
    ASSERT_TRUE(m_group.enterEditMode(false));
    ASSERT_EQ(m_group.addMember("会議室A", "roomA", "", true), 2);
    m_group.leaveEditMode();
    ScheduleRecord held = band(9, 11);
    held.memberCode = "roomA";
    held.content = "役員会";
    held.registrant = "鈴木";
    {
        ScheduleFile file(&m_group);
        file.setPath(ScheduleFile::monthPath(m_group.path(), 2026, 12));
        ASSERT_EQ(file.add(held), 0);
    }
    // 10:00 to 12:00 overlaps the held 9:00 to 11:00 by one hour.
    ScheduleRecord wanted = band(10, 12);
    wanted.memberCode = "roomA";
    ScheduleDialog dialog(ScheduleForm::Mode::New, wanted, context(), {});
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    // rfind at position 0 checks only that the prompt begins with message 57351; anything appended
    // after it is not compared.
    EXPECT_EQ(m_prompter.prompts()[0].text.rfind(std::string(res::message(57351)), 0), 0u);
    EXPECT_EQ(records().size(), 1u);
    // Another time is accepted from the same dialog.
    dialog.setStartTime(11, 0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(ScheduleDialogTest, TheTypicalPickersEditorRowOpensTheEditor)
{
    TypicalSchedules typicals;
    typicals.setEntries({ { "出張", 0x0000FF } });
    ScheduleDialog::Context c = context();
    c.typicals = &typicals;
    QWidget *editorParent = nullptr;
    // editTypicals only records the parent it receives, so the test can tell over which window the
    // editor would open.
    c.editTypicals = [&editorParent](QWidget *parent) { editorParent = parent; };
    ScheduleDialog dialog(ScheduleForm::Mode::New, band(10, 11), c, {});
    dialog.show();
    dialog.typicalButton()->click();
    // The picker is either the active popup widget or, failing that, found among the dialog's
    // children.
    QWidget *picker = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : dialog.findChild<TypicalPickerWidget *>();
    ASSERT_NE(picker, nullptr);
    // Pressing E in the picker chooses its editor row, which must call editTypicals with the
    // dialog as the parent.
    QTest::keyClick(picker, Qt::Key_E);
    EXPECT_EQ(editorParent, &dialog);
}

TEST_F(ScheduleDialogTest, PopupsOpenAtTheirKeptSizeKeepItAndGiveWayToAnotherButton)
{
    // Kept sizes are packed with the width in the upper 16 bits and the height in the lower, so
    // 200 and 160 give a 200 by 160 calendar.
    int calendarSize = (200 << 16) | 160;
    int clockSize = (170 << 16) | 170;
    ScheduleDialog::Context c = context();
    c.calendarSize = &calendarSize;
    c.clockSize = &clockSize;
    ScheduleDialog dialog(ScheduleForm::Mode::New, band(10, 11), c, {});
    dialog.show();
    dialog.dateButton()->click();
    CalendarPopupWidget *calendar = dialog.findChild<CalendarPopupWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->size(), QSize(200, 160));
    // Resizing the open calendar makes the value to be kept differ from the one it opened with.
    calendar->resize(220, 180);
    // The clock's button while the calendar is open: the clock opens at once.
    dialog.startButton()->click();
    // Running the pending deferred deletes finishes the closed calendar before calendarSize is
    // checked for 220 and 180 packed back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calendarSize, (220 << 16) | 180);
    ClockPopupWidget *clock = dialog.findChild<ClockPopupWidget *>();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ(clock->size(), QSize(170, 170));
}

TEST_F(ScheduleDialogTest, CustomisedTimesMustBeTimesOfDay)
{
    std::string saved;
    ScheduleDialog::Context c = context();
    // saveCustomTime receives all the customised times as one string of four-digit hhmm values,
    // eight of them, one per line edit.
    c.saveCustomTime = [&saved](const std::string &text) { saved = text; };
    ScheduleDialog dialog(ScheduleForm::Mode::New, band(10, 11), c, {});
    bool seen = false;
    // The customise dialog is modal and blocks inside activated, so the zero-delay timer runs once
    // its loop is going. seen proves the handler ran.
    QTimer::singleShot(0, [&] {
        auto *custom = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(custom, nullptr);
        seen = true;
        const auto edits = custom->findChildren<QLineEdit *>();
        ASSERT_EQ(edits.size(), 8);
        QPushButton *ok = custom->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        // 2400 and -1 are refused, each with a prompt, and the dialog stays. 0975 is accepted
        // although its minutes exceed 59, and later reads back as 9:59.
        edits[0]->setText(QStringLiteral("2400"));
        ok->click(); // refused, the dialog stays
        EXPECT_TRUE(custom->isVisible());
        edits[0]->setText(QStringLiteral("-1"));
        ok->click();
        edits[0]->setText(QStringLiteral("0975"));
        ok->click();
    });
    dialog.presetBox()->setCurrentIndex(ScheduleForm::Customise);
    emit dialog.presetBox()->activated(ScheduleForm::Customise);
    EXPECT_TRUE(seen);
    // Two refusals give two prompts with the same out-of-range text; the accepted third entry adds
    // none.
    ASSERT_EQ(m_prompter.prompts().size(), 2u);
    for (const auto &prompt : m_prompter.prompts())
        EXPECT_EQ(prompt.text, res::text::customTimeOutOfRange);
    EXPECT_EQ(saved, "09751730090012001300173019002300");
    // The list returns to "specified", the times stay.
    EXPECT_EQ(dialog.presetBox()->currentIndex(), ScheduleForm::Specified);
    EXPECT_EQ(dialog.form().record().start, DateTime::fromFields(2026, 12, 16, 10, 0));
    // The new values serve the next choice.
    emit dialog.presetBox()->activated(ScheduleForm::WorkingHours);
    EXPECT_EQ(dialog.form().record().start, DateTime::fromFields(2026, 12, 16, 9, 59));
}

TEST_F(ScheduleDialogTest, TheProtectionMenuSetsAndClearsTheDeleteKey)
{
    ScheduleDialog::Context c = context();
    // newProtection gives the key a new schedule starts with, and askProtection gives what the
    // menu's first action sets.
    c.newProtection = [] { return std::string("USUAL"); };
    c.askProtection = [] { return std::string("ASKED"); };
    ScheduleDialog dialog(ScheduleForm::Mode::New, band(9, 10), c, {});
    // With VELMORA_SCREENSHOT_DIR set, keeps a picture of the dialog to look at.
    if (const char *dir = std::getenv("VELMORA_SCREENSHOT_DIR"))
        dialog.grab().save(QString::fromUtf8(dir) + QStringLiteral("/schedule_dialog.png"));
    EXPECT_EQ(dialog.form().record().protection, "USUAL");
    ASSERT_TRUE(dialog.protectionButton()->isEnabled());
    QMenu *menu = dialog.protectionButton()->menu();
    ASSERT_EQ(menu->actions().size(), 2);
    // The first action sets the asked key together with the Protected flag; the second clears the
    // key.
    menu->actions()[0]->trigger();
    EXPECT_EQ(dialog.form().record().protection, "ASKED");
    EXPECT_TRUE(dialog.form().record().flags() & scheduleflags::Protected);
    menu->actions()[1]->trigger();
    EXPECT_EQ(dialog.form().record().protection, "");

    // Without the extension the menu only says so.
    ScheduleDialog without(ScheduleForm::Mode::New, band(9, 10), context(), {});
    ASSERT_EQ(without.protectionButton()->menu()->actions().size(), 1);
    EXPECT_EQ(
        without.protectionButton()->menu()->actions()[0]->text().toStdString(), res::text::extensionMissing);
    EXPECT_FALSE(without.protectionButton()->menu()->actions()[0]->isEnabled());

    // A group that turns protection off offers no key at all.
    CGroup off;
    // A group created with groupflags::ProtectionOff disables the button, even in change mode and
    // with both callbacks set.
    ASSERT_TRUE(off.create(m_dir.file("off.group"), "総務部", groupflags::ProtectionOff));
    c.group = &off;
    ScheduleDialog unprotected(ScheduleForm::Mode::Change, band(9, 10), c, {});
    EXPECT_FALSE(unprotected.protectionButton()->isEnabled());
}

} // namespace
