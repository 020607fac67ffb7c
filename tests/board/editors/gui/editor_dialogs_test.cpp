/*
 * Drives the holiday, type and typical editor dialogs through their widgets while a scripted
 * prompter answers every question, then checks the files written and the live calendar, palette or
 * schedules. whenShown queues its driver before a run function starts its modal loop, so the
 * queuing must come first. Other tests build a dialog directly to see how it holds its target with
 * HeldFile. A file already open elsewhere leaves the dialog unheld with saving disabled. Closing
 * or switching targets with unsaved changes asks first.
 */
#include "board/editors/holiday_editor_dialog.h"
#include "board/editors/type_editor_dialog.h"
#include "group/held_file.h"
#include "group/holiday_calendar.h"
#include "group/type_palette.h"
#include "group/typical_schedules.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"
#include "res/dialog_texts.h"
#include "res/editor_texts.h"
#include "res/format.h"
#include "res/group_texts.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Works the modal dialog of type T that the code under test is about to
// run; a dialog left open is closed so that the test cannot hang.
template <typename T> void whenShown(std::function<void(T &)> drive)
{
    // A zero-delay timer fires only once an event loop runs, here the dialog's modal loop. Driving
    // the dialog earlier would find no modal widget.
    QTimer::singleShot(0, [drive] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Another modal widget is closed too, because leaving it open would block the run call
            // and hang the test.
            ADD_FAILURE() << "the dialog was not shown";
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        drive(*dialog);
        // The driver is expected to end the dialog itself. A dialog still visible is rejected
        // here, so the run call returns and the failure is reported.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->done(QDialog::Rejected);
        }
    });
}

// With VELMORA_SCREENSHOT_DIR set, keeps a picture of the dialog to look at.
void keepPicture(QWidget &widget, const char *name)
{
    // Without the variable no picture is taken, so ordinary runs write no files.
    if (const char *dir = std::getenv("VELMORA_SCREENSHOT_DIR"))
        widget.grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromUtf8(name));
}

// Reduces the recorded prompts to their texts, so a whole sequence of questions compares as one
// vector.
std::vector<std::string> textsOf(const std::vector<ScriptedPrompter::Prompt> &prompts)
{
    std::vector<std::string> texts;
    for (const auto &prompt : prompts)
        texts.push_back(prompt.text);
    return texts;
}

// Each test gets a fresh directory and prompter. The guard is declared after the prompter because
// its initializer takes the prompter, and members are built in declaration order.
class EditorDialogTest : public testing::Test {
protected:
    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
};

// One line of each kind: a switch, a yearly day, a dated day, a yearly exclusion and an include.
// The editor is expected to show each in its own box.
const std::string kHolidays = "-weekend\r\n0505\r\n20080320\r\n-0505\r\n@more.txt\r\n";

TEST_F(EditorDialogTest, TheHolidayEditorWritesItsListsAndReloadsTheCalendar)
{
    m_dir.write("Holiday.txt", kHolidays);
    HolidayCalendar calendar(m_dir.path());
    calendar.loadHolidays(m_dir.file("Holiday.txt"));
    // The 3 November date must be a holiday beforehand, so its change to NotHoliday later shows
    // that the built-in days were switched off.
    ASSERT_EQ(calendar.classify(2009, 11, 3), HolidayCalendar::Holiday); // built in

    // A single Ok answers the save confirmation that the OK button raises.
    m_prompter.queueAnswer(PromptAnswer::Ok);
    whenShown<HolidayEditorDialog>([&](HolidayEditorDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), res::dialog::holidayEditorTitle);
        EXPECT_EQ(dialog.target(), m_dir.file("Holiday.txt"));
        EXPECT_EQ(dialog.yearlyEdit()->toPlainText().toStdString(), "0505\n");
        EXPECT_EQ(dialog.datedEdit()->toPlainText().toStdString(), "20080320\n");
        EXPECT_EQ(dialog.yearlyExclusionsEdit()->toPlainText().toStdString(), "0505\n");
        EXPECT_EQ(dialog.includesEdit()->toPlainText().toStdString(), "more.txt\n");
        EXPECT_TRUE(dialog.weekendsOffBox()->isChecked());
        EXPECT_FALSE(dialog.builtInOffBox()->isChecked());
        keepPicture(dialog, "holiday_editor.png");

        // The include text has a blank line between its entries, which the expected file does not
        // contain.
        dialog.yearlyEdit()->setPlainText(QStringLiteral("0505\n1224\n"));
        dialog.datedExclusionsEdit()->setPlainText(QStringLiteral("20091103"));
        dialog.includesEdit()->setPlainText(QStringLiteral("more.txt\n\n共有.txt"));
        dialog.weekendsOffBox()->setChecked(false);
        dialog.builtInOffBox()->setChecked(true);
        dialog.okButton()->click();
    });
    // Saving makes runHolidayEditor return true and reloads the calendar it was given.
    EXPECT_TRUE(runHolidayEditor(nullptr, calendar));

    EXPECT_EQ(textsOf(m_prompter.prompts()),
        (std::vector<std::string> { std::string(res::text::holidaySaveConfirm) }));
    // The expectation is built with HolidayFile and its formatter, so the editor must write
    // exactly what that formatter writes. weekendsOff stays false because the box was cleared.
    HolidayFile expected;
    expected.builtInOff = true;
    expected.yearly = { 505, 1224 };
    expected.dated = { 20080320 };
    expected.yearlyExclusions = { 505 };
    expected.datedExclusions = { 20091103 };
    expected.includes = { "more.txt", "共有.txt" };
    EXPECT_EQ(m_dir.read("Holiday.txt"), expected.formatted());
    // Reloaded: the built-in days are off, 24 December is listed.
    EXPECT_EQ(calendar.classify(2009, 11, 3), HolidayCalendar::NotHoliday);
    // With the built-in days off and no rule naming 1 January, that date is expected to be
    // Ordinary.
    EXPECT_EQ(calendar.classify(2010, 1, 1), HolidayCalendar::Ordinary);
    EXPECT_EQ(calendar.classify(2010, 12, 24), HolidayCalendar::Holiday);
    EXPECT_TRUE(calendar.builtInOff());

    // Opened again, the editor shows what it wrote.
    whenShown<HolidayEditorDialog>([&](HolidayEditorDialog &dialog) {
        EXPECT_EQ(dialog.form(), HolidayEditorForm::fromFile(expected));
        dialog.reject();
    });
    // Rejecting returns false and leaves the file as it was written.
    EXPECT_FALSE(runHolidayEditor(nullptr, calendar));
    EXPECT_EQ(m_dir.read("Holiday.txt"), expected.formatted());
}

TEST_F(EditorDialogTest, TheHolidayEditorHoldsItsFileAndWritesNothingWhenTheQuestionIsCancelled)
{
    m_dir.write("Holiday.txt", kHolidays);
    HolidayCalendar calendar(m_dir.path());
    calendar.loadHolidays();
    m_prompter.queueAnswer(PromptAnswer::Ok); // message 5, for the other writer
    // Cancel answers the save confirmation, which keeps the dialog open and writes nothing.
    m_prompter.queueAnswer(PromptAnswer::Cancel);
    whenShown<HolidayEditorDialog>([&](HolidayEditorDialog &dialog) {
        HeldFile other;
        // The open dialog holds the file, so this second open fails. That failure raises message
        // 5, answered by the first queued Ok.
        EXPECT_FALSE(other.open(m_dir.file("Holiday.txt")));
        dialog.yearlyEdit()->setPlainText(QStringLiteral("0101"));
        dialog.okButton()->click();
        // After the Cancel the dialog is still shown. Rejecting it then releases the file, so the
        // next open succeeds.
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
        EXPECT_TRUE(other.open(m_dir.file("Holiday.txt"))); // given up with the dialog
    });
    EXPECT_FALSE(runHolidayEditor(nullptr, calendar));
    EXPECT_EQ(textsOf(m_prompter.prompts()),
        (std::vector<std::string> {
            std::string(res::message(5)), std::string(res::text::holidaySaveConfirm) }));
    EXPECT_EQ(m_dir.read("Holiday.txt"), kHolidays);
}

TEST_F(EditorDialogTest, AHolidayFileHeldElsewhereCannotBeSaved)
{
    m_dir.write("Holiday.txt", kHolidays);
    HeldFile other;
    ASSERT_TRUE(other.open(m_dir.file("Holiday.txt")));
    HolidayCalendar calendar(m_dir.path());
    calendar.loadHolidays();
    // The file is already held, so the dialog opens unheld with OK disabled. Calling accept()
    // directly still writes nothing. The only question is message 5, from the failed hold.
    HolidayEditorDialog dialog(calendar, {});
    EXPECT_FALSE(dialog.isHeld());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.accept();
    EXPECT_EQ(textsOf(m_prompter.prompts()), (std::vector<std::string> { std::string(res::message(5)) }));
    EXPECT_EQ(m_dir.read("Holiday.txt"), kHolidays);
}

TEST_F(EditorDialogTest, TheTypeEditorAddsMovesAndWritesAndTheLoadedPaletteFollows)
{
    m_dir.write("a.type", textcodec::utf8ToCp932("会議\t255,0,0\r\n"));
    TypePalette palette;
    ASSERT_TRUE(palette.loadTypes(m_dir.file("a.type")));

    whenShown<TypeEditorDialog>([&](TypeEditorDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), res::dialog::typeEditorTitle);
        EXPECT_EQ(dialog.listWidget()->count(), 1);
        EXPECT_FALSE(dialog.saveButton()->isEnabled());
        dialog.textEdit()->setText(QStringLiteral("外出"));
        dialog.setEditColour(0x00FF00);
        dialog.addButton()->click(); // after 会議, the current row
        EXPECT_TRUE(dialog.textEdit()->text().isEmpty());
        // Selecting row 0 and pressing down swaps the two entries. The moved one stays current at
        // row 1.
        dialog.listWidget()->setCurrentRow(0);
        dialog.downButton()->click();
        dialog.noPaletteBox()->setChecked(true);
        keepPicture(dialog, "type_editor.png");
        EXPECT_EQ(dialog.listWidget()->item(0)->text().toStdString(), "外出");
        EXPECT_EQ(dialog.listWidget()->currentRow(), 1);
        // Save writes the nopalette line first and keeps the dialog open. Because nothing is left
        // unsaved, close asks no question.
        dialog.saveButton()->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(
            m_dir.read("a.type"), textcodec::utf8ToCp932("nopalette\r\n外出\t0,255,0\r\n会議\t255,0,0\r\n"));
        dialog.closeButton()->click(); // nothing unsaved: no question
    });
    // After a save runTypeEditor returns true and the palette passed in is expected to reload,
    // with the new order and showPalette false.
    EXPECT_TRUE(runTypeEditor(nullptr, palette));
    EXPECT_TRUE(m_prompter.prompts().empty());
    EXPECT_EQ(palette.names(), (std::vector<std::string> { "外出", "会議" }));
    EXPECT_FALSE(palette.showPalette());
}

TEST_F(EditorDialogTest, ClosingWithUnsavedChangesAsksWhetherToWriteThem)
{
    struct Case {
        PromptAnswer answer;
        bool closed;
        bool written;
    };
    // Yes writes and closes, No closes unwritten, and Cancel keeps the dialog open and unwritten.
    // In each case message 57422 is the only question, and the file stays held only while the
    // dialog is open.
    for (const Case &c : { Case { PromptAnswer::Yes, true, true }, Case { PromptAnswer::No, true, false },
             Case { PromptAnswer::Cancel, false, false } }) {
        SCOPED_TRACE(int(c.answer));
        // Emptying the file and the prompter makes each pass independent of the one before.
        m_dir.write("t.dat", {});
        m_prompter.clear();
        m_prompter.queueAnswer(c.answer);
        TypeEditorDialog dialog(TypeEditorDialog::Kind::Typicals, {}, m_dir.file("t.dat"));
        dialog.show();
        dialog.textEdit()->setText(QStringLiteral("定例会議"));
        dialog.addButton()->click();
        dialog.closeButton()->click();
        EXPECT_EQ(
            textsOf(m_prompter.prompts()), (std::vector<std::string> { std::string(res::message(57422)) }));
        EXPECT_EQ(dialog.isVisible(), !c.closed);
        TypicalSchedules read;
        read.loadTypicals(m_dir.file("t.dat"));
        EXPECT_EQ(read.entries().size(), c.written ? 1u : 0u);
        EXPECT_EQ(dialog.isHeld(), !c.closed);
    }
}

TEST_F(EditorDialogTest, TheTypicalEditorTakesAnEntryOutIntoItsFieldsAndWritesTheListInOrder)
{
    TypicalSchedules original;
    // The middle entry has empty text, which typicals allow.
    original.setEntries({ { "出張", 0x0000FF }, { "", 0xFFFFFF }, { "在宅勤務", 0x00FF00 } });
    ASSERT_TRUE(original.saveTypicals(m_dir.file("Typicals.dat")));
    TypicalSchedules loaded;
    ASSERT_TRUE(loaded.loadTypicals(m_dir.file("Typicals.dat")));

    whenShown<TypeEditorDialog>([&](TypeEditorDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), res::dialog::typicalEditorTitle);
        EXPECT_TRUE(dialog.noPaletteBox()->isHidden());
        keepPicture(dialog, "typical_editor.png");
        // Removing row 0 puts its text and colour into the edit fields, so the later add keeps
        // colour 0x0000FF with the new text.
        dialog.listWidget()->setCurrentRow(0);
        dialog.removeButton()->click();
        EXPECT_EQ(dialog.textEdit()->text().toStdString(), "出張");
        EXPECT_EQ(dialog.editColour(), 0x0000FFu);
        // The list is now the empty entry and the second schedule. With row 1 current, add appends
        // after it and up moves the new entry to row 1, matching the expected order.
        dialog.listWidget()->setCurrentRow(1);
        dialog.textEdit()->setText(QStringLiteral("出張（終日）"));
        dialog.addButton()->click();
        dialog.upButton()->click();
        dialog.saveButton()->click();
        dialog.closeButton()->click();
    });
    EXPECT_TRUE(runTypicalEditor(nullptr, loaded));

    TypicalSchedules expected;
    expected.setEntries({ { "", 0xFFFFFF }, { "出張（終日）", 0x0000FF }, { "在宅勤務", 0x00FF00 } });
    // The file must match TypicalSchedules serialization byte for byte, and the object given to
    // runTypicalEditor takes the saved entries.
    EXPECT_EQ(m_dir.read("Typicals.dat"), expected.serialized());
    EXPECT_EQ(loaded.entries(), expected.entries());
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(EditorDialogTest, AFileHeldElsewhereIsNotEditedAndSwitchingAwayFromChangesAsksFirst)
{
    m_dir.write("busy.dat", {});
    m_dir.write("mine.dat", {});
    HeldFile other;
    ASSERT_TRUE(other.open(m_dir.file("busy.dat")));

    // busy.dat is held elsewhere, so the dialog shows the unopened-target text, disables add and
    // save, and raises message 5 once.
    TypeEditorDialog dialog(TypeEditorDialog::Kind::Typicals, {}, m_dir.file("busy.dat"));
    EXPECT_FALSE(dialog.isHeld());
    EXPECT_EQ(dialog.targetEdit()->text().toStdString(), res::dialog::typeEditorTargetUnopened);
    EXPECT_FALSE(dialog.addButton()->isEnabled());
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    EXPECT_EQ(textsOf(m_prompter.prompts()), (std::vector<std::string> { std::string(res::message(5)) }));

    ASSERT_TRUE(dialog.openTarget(m_dir.file("mine.dat")));
    dialog.textEdit()->setText(QStringLiteral("朝会"));
    dialog.addButton()->click();
    m_prompter.clear();
    // With an unsaved entry, switching targets asks message 57414. Cancel keeps mine.dat and its
    // entry even though busy.dat is now free.
    m_prompter.queueAnswer(PromptAnswer::Cancel);
    other.close();
    EXPECT_FALSE(dialog.openTarget(m_dir.file("busy.dat")));
    EXPECT_EQ(dialog.target(), m_dir.file("mine.dat"));
    EXPECT_EQ(dialog.list().entries().size(), 1u);
    // Ok lets the switch go ahead without writing: busy.dat opens with an empty list and mine.dat
    // stays empty on disk.
    m_prompter.queueAnswer(PromptAnswer::Ok);
    EXPECT_TRUE(dialog.openTarget(m_dir.file("busy.dat")));
    EXPECT_TRUE(dialog.list().entries().empty());
    EXPECT_EQ(textsOf(m_prompter.prompts()),
        (std::vector<std::string> { std::string(res::message(57414)), std::string(res::message(57414)) }));
    EXPECT_EQ(m_dir.read("mine.dat"), "");
}

TEST_F(EditorDialogTest, ATypicalFileCutShortIsShownAsFarAsItReadsAndTheUserIsTold)
{
    TypicalSchedules original;
    original.setEntries({ { "出張", 0x0000FF }, { "在宅勤務", 0x00FF00 } });
    const std::string whole = original.serialized();
    // Cutting three bytes leaves only the first entry readable.
    m_dir.write("cut.dat", whole.substr(0, whole.size() - 3));

    // The dialog still holds the cut file and shows the one entry. It raises the damaged-file text
    // naming the path once, and keeps save disabled because loading is not a change.
    TypeEditorDialog dialog(TypeEditorDialog::Kind::Typicals, {}, m_dir.file("cut.dat"));
    ASSERT_TRUE(dialog.isHeld());
    EXPECT_EQ(dialog.listWidget()->count(), 1);
    EXPECT_EQ(textsOf(m_prompter.prompts()),
        (std::vector<std::string> {
            res::format(res::text::typicalsDamaged, m_dir.file("cut.dat").c_str()) }));
    EXPECT_FALSE(dialog.saveButton()->isEnabled()); // nothing changed yet
}

} // namespace
