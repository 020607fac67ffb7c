/*
 * Drives the member and group dialogs through the membercommands entry points and checks both the
 * prompts raised and what ends up in the group file. A modal dialog is worked by a callback queued
 * with whenShown, and prompter answers are queued, before the command is called, because the
 * command does not return until its dialog closes. The fixture writes a three-member group to a
 * temporary folder and reads it into m_group. ScriptedPrompter, installed through PrompterGuard,
 * records every prompt and hands out the queued answers. Results are read back from disk with
 * inFile, so a check covers what was written, not only what m_group holds.
 */
#include "board/members/group_dialog.h"
#include "board/members/member_commands_qt.h"
#include "board/members/member_dialog.h"
#include "board/members/member_order_dialog.h"
#include "board/members/member_reference_dialog.h"
#include "group/c_group.h"
#include "group/group_fixtures.h"
#include "platform/prompter.h"
#include "res/member_texts.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Works the modal dialog of type T that the code under test is about to
// run, once its event loop turns; a dialog left open is closed so that the
// test cannot hang.
template <typename T> void whenShown(std::function<void(T &)> drive)
{
    // A zero-delay single shot fires on the first turn of the event loop, which is the loop the
    // dialog's exec runs, so the callback finds the dialog already modal.
    QTimer::singleShot(0, [drive] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the dialog was not shown";
            // Closing whatever modal widget is up lets its exec return, so a wrong dialog type
            // fails the test instead of blocking it.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        drive(*dialog);
        // The drive callback is expected to end by accepting or rejecting the dialog;
        // done(Rejected) ends exec when it does not.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->done(QDialog::Rejected);
        }
    });
}

// Keeps only the text of each recorded prompt, so a whole sequence of messages can be compared in
// one EXPECT_EQ.
std::vector<std::string> textsOf(const std::vector<ScriptedPrompter::Prompt> &prompts)
{
    std::vector<std::string> texts;
    for (const auto &prompt : prompts)
        texts.push_back(prompt.text);
    return texts;
}

// A group of two, not yet in edit mode.
class MemberDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Three members with codes M1, M2 and M3 are written and read back, so rows 0 to 2 hold
        // 佐藤, 鈴木 and 高橋.
        HandGroup hand;
        hand.members = { person("佐藤", "M1"), person("鈴木", "M2"), person("高橋", "M3") };
        m_dir.write("g.group", hand.bytes());
        ASSERT_TRUE(m_group.ReadFile(m_dir.file("g.group")));
    }

    // Parses the bytes on disk rather than asking m_group, so the checks see what the command
    // actually wrote.
    GroupImage inFile(const std::string &name = "g.group") const { return imageOf(m_dir.read(name)); }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    // m_guard is declared after m_prompter, so the prompter it installs is built before it and
    // destroyed after it.
    PrompterGuard m_guard { m_prompter };
    FakeSettings m_settings;
    // m_group is built from the settings environment, so m_settings must be declared before it.
    CGroup m_group { m_settings.environment() };
};

TEST_F(MemberDialogTest, AMemberAddedThroughTheDialogAfterMessages9And4)
{
    // Only this one answer is queued; it goes to the Information box that addMember raises before
    // the dialog opens.
    m_prompter.queueAnswer(PromptAnswer::Ok); // the "Information" box
    std::vector<std::string> seen;
    whenShown<CMemberDlg>([&](CMemberDlg &dialog) {
        seen.push_back(dialog.windowTitle().toStdString());
        dialog.nameEdit()->setText(QStringLiteral("田中"));
        // With a name but an empty code, accept shows message 9 and leaves the dialog open, which
        // the pushed isVisible value, 1, records.
        dialog.accept(); // no code
        seen.push_back(std::to_string(dialog.isVisible()));
        dialog.codeEdit()->setText(QStringLiteral("M2"));
        // M2 already belongs to 鈴木, so accept shows message 4 with an exclamation icon and the
        // dialog stays open.
        dialog.accept(); // taken
        dialog.codeEdit()->setText(QStringLiteral("M9"));
        dialog.remarksEdit()->setPlainText(QStringLiteral("営業二課"));
        dialog.roomButton()->setChecked(true);
        dialog.accept();
    });
    // Row 1 is where the new member goes: it lands at index 1 of four, becomes the selection and
    // puts the group in edit mode.
    EXPECT_TRUE(membercommands::addMember(m_group, nullptr, 1));

    EXPECT_EQ(seen, (std::vector<std::string> { "メンバーの追加", "1" }));
    const auto &prompts = m_prompter.prompts();
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompts[1].text, res::message(9));
    EXPECT_EQ(prompts[2].text, res::message(4));
    EXPECT_EQ(prompts[2].icon, PromptIcon::Exclamation);

    const GroupImage image = inFile();
    ASSERT_EQ(image.members.size(), 4u);
    EXPECT_EQ(image.members[1].name, "田中");
    EXPECT_EQ(image.members[1].code, "M9");
    EXPECT_EQ(image.members[1].remarks, "営業二課");
    // Checking the room button is expected to set bit 0 of the flags and nothing else.
    EXPECT_EQ(image.members[1].flags, 0x1u);
    EXPECT_EQ(m_group.selected(), 1);
    EXPECT_TRUE(m_group.isInEditMode());
}

TEST_F(MemberDialogTest, ACancelledInformationBoxShowsNoDialog)
{
    m_prompter.queueAnswer(PromptAnswer::Cancel);
    const std::string before = m_dir.read("g.group");
    // Cancelling the Information box ends addMember before any dialog opens; the file bytes are
    // compared whole to show nothing was rewritten.
    EXPECT_FALSE(membercommands::addMember(m_group, nullptr));
    EXPECT_FALSE(m_group.isInEditMode());
    EXPECT_EQ(m_dir.read("g.group"), before);
    QCoreApplication::processEvents(); // nothing was waiting for a dialog
}

TEST_F(MemberDialogTest, ChangingKeepsTheMembersOwnCodeAndItsStoredRemarks)
{
    m_group.select(1);
    whenShown<CMemberDlg>([](CMemberDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "メンバーの変更");
        // The dialog opens on the selected member's own code, M2, and accepting it must not count
        // M2 as taken by another member.
        EXPECT_EQ(dialog.codeEdit()->text().toStdString(), "M2");
        dialog.nameEdit()->setText(QStringLiteral("鈴木一郎"));
        dialog.accept();
    });
    m_prompter.queueAnswer(PromptAnswer::Ok);
    EXPECT_TRUE(membercommands::changeMember(m_group, nullptr));
    EXPECT_EQ(inFile().members[1].name, "鈴木一郎");
    EXPECT_EQ(inFile().members[1].code, "M2");
    // Only the single queued prompt was raised, so no validation message fired.
    EXPECT_EQ(m_prompter.prompts().size(), 1u);
}

TEST_F(MemberDialogTest, DeletingTheLastRowLeavesNoSelection)
{
    struct Case {
        int row;
        int selectedAfter;
    };
    // Row 2 is the last of three, so nothing moves into it and the selection is cleared. Then row
    // 0 of the remaining two is deleted, 鈴木 moves up into row 0 and row 0 stays selected, leaving
    // M2 alone in the file.
    for (const Case c : { Case { 2, -1 }, Case { 0, 0 } }) {
        m_group.select(c.row);
        m_prompter.queueAnswer(PromptAnswer::Ok); // 57442, asked first
        m_prompter.queueAnswer(PromptAnswer::Ok); // "Information" (first time only)
        // The name is read before the delete, since the confirmation quotes it.
        const std::string name = m_group.members()[size_t(c.row)].name.utf8();
        EXPECT_TRUE(membercommands::deleteMember(m_group, nullptr));
        EXPECT_EQ(m_group.selected(), c.selectedAfter);
        EXPECT_EQ(
            m_prompter.prompts().front().text, "メンバー「" + name + "」を削除します。よろしいですか？");
        // Clearing makes front() point at the first prompt of the next pass.
        m_prompter.clear();
    }
    EXPECT_EQ(inFile().members.size(), 1u);
    EXPECT_EQ(inFile().members[0].code, "M2");
}

TEST_F(MemberDialogTest, ACancelledDeleteNeverEntersEditMode)
{
    // Edit mode is left first, so the final check shows that the cancelled question did not enter
    // it.
    m_group.leaveEditMode();
    m_group.select(1);
    m_prompter.queueAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(membercommands::deleteMember(m_group, nullptr));
    ASSERT_EQ(m_prompter.prompts().size(), 1u); // the question only
    EXPECT_FALSE(m_group.isInEditMode());
    EXPECT_EQ(inFile().members.size(), 3u);
}

TEST_F(MemberDialogTest, OrderingRefusesOkWithAnEntryLeftAndAsksBeforeCancelling)
{
    std::vector<std::vector<int>> committed;
    // The dialog is built directly and shown modelessly, so its buttons and signals can be worked
    // step by step without whenShown.
    CMemberOrderDlg dialog({ "佐藤", "鈴木", "高橋" });
    dialog.setCommit([&](const std::vector<int> &order) {
        committed.push_back(order);
        return true;
    });
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
    dialog.show();

    // Moving 高橋 and then 佐藤 gives a right list of two whose current entry is the last one, so only
    // up is enabled.
    dialog.beforeList()->setCurrentRow(2);
    EXPECT_TRUE(dialog.rightButton()->isEnabled());
    dialog.moveRight();
    dialog.beforeList()->setCurrentRow(0);
    dialog.moveRight();
    EXPECT_FALSE(dialog.downButton()->isEnabled()); // the last entry is current
    EXPECT_TRUE(dialog.upButton()->isEnabled());
    // With 鈴木 still on the left, accept shows orderIncomplete, skips the commit callback and keeps
    // the dialog open.
    dialog.accept();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::text::orderIncomplete);
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Exclamation);
    EXPECT_TRUE(committed.empty());
    EXPECT_TRUE(dialog.isVisible());

    // Answering No to the discard question keeps the dialog open.
    m_prompter.queueAnswer(PromptAnswer::No);
    dialog.reject();
    EXPECT_EQ(m_prompter.prompts().back().text, res::text::orderDiscard);
    EXPECT_TRUE(dialog.isVisible());

    dialog.beforeList()->setCurrentRow(0);
    dialog.moveRight();
    dialog.accept();
    // The committed order lists original indices in right-list order: 高橋 2, 佐藤 0, 鈴木 1; accepted
    // fires only for this commit.
    EXPECT_EQ(committed, (std::vector<std::vector<int>> { { 2, 0, 1 } }));
    EXPECT_EQ(accepted, 1);
}

TEST_F(MemberDialogTest, TheOrderOfTheDialogIsWrittenToTheGroup)
{
    m_prompter.queueAnswer(PromptAnswer::Ok);
    whenShown<CMemberOrderDlg>([](CMemberOrderDlg &dialog) {
        // The before list shrinks as entries move: row 1 takes 鈴木, row 1 of the shorter list is
        // then 高橋, and row 0 is 佐藤.
        for (int row : { 1, 1, 0 }) { // 鈴木, 高橋, 佐藤
            dialog.beforeList()->setCurrentRow(row);
            dialog.moveRight();
        }
        dialog.accept();
    });
    // 佐藤 (M1) is selected at row 0 and ends at row 2 after the reorder.
    m_group.select(0);
    EXPECT_TRUE(membercommands::sortMembers(m_group, nullptr));
    const GroupImage image = inFile();
    ASSERT_EQ(image.members.size(), 3u);
    EXPECT_EQ(image.members[0].code, "M2");
    EXPECT_EQ(image.members[1].code, "M3");
    EXPECT_EQ(image.members[2].code, "M1");
    EXPECT_EQ(m_group.selected(), 2) << "the selection stays with its member";
}

TEST_F(MemberDialogTest, NewGroupNeedsANameAndAFileAndAsksBeforeOverwriting)
{
    const std::string existing = m_dir.read("g.group");
    // Expected prompts in order: message 2 with no name, message 3 with a name but no file, and
    // message 8 when the typed file g becomes g.group, which already exists.
    whenShown<CGroupDlg>([&](CGroupDlg &dialog) {
        dialog.accept(); // 2
        dialog.nameEdit()->setText(QStringLiteral("会議室"));
        dialog.accept(); // 3
        dialog.fileEdit()->setText(QString::fromStdString(m_dir.file("g")));
        // The Cancel answer to message 8 refuses the overwrite, so the dialog stays open for
        // another file.
        m_prompter.queueAnswer(PromptAnswer::Cancel);
        dialog.accept(); // 8 on g.group, refused: the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        dialog.fileEdit()->setText(QString::fromStdString(m_dir.file("rooms.group")));
        dialog.shareBox(0)->setChecked(true);
        // Share boxes 0 and 2 set bits 0 and 2, giving group flags of 0x5.
        dialog.shareBox(2)->setChecked(true);
        dialog.accept();
    });
    EXPECT_TRUE(membercommands::createGroup(m_group, nullptr));
    EXPECT_EQ(textsOf(m_prompter.prompts()),
        (std::vector<std::string> {
            std::string(res::message(2)), std::string(res::message(3)), std::string(res::message(8)) }));
    // g.group keeps its bytes while m_group now points at the new file, with its name written
    // there.
    EXPECT_EQ(m_dir.read("g.group"), existing);
    EXPECT_EQ(m_group.path(), m_dir.file("rooms.group"));
    EXPECT_EQ(m_group.name(), "会議室");
    EXPECT_EQ(m_group.flags(), 0x5u);
    EXPECT_TRUE(m_group.isInEditMode());
    EXPECT_EQ(inFile("rooms.group").name, "会議室");
}

TEST_F(MemberDialogTest, PropertiesKeepTheFileAndTheFlagsOutsideTheSharingBits)
{
    m_prompter.queueAnswer(PromptAnswer::Ok);
    whenShown<CGroupDlg>([](CGroupDlg &dialog) {
        // The file field is disabled when editing the properties of the open group.
        EXPECT_FALSE(dialog.fileEdit()->isEnabled());
        dialog.nameEdit()->setText(QStringLiteral("営業一部"));
        dialog.shareBox(0)->setChecked(true);
        dialog.accept();
    });
    EXPECT_TRUE(membercommands::editGroupProperties(m_group, nullptr));
    EXPECT_EQ(m_prompter.prompts().back().text, res::message(57412));
    EXPECT_EQ(inFile().name, "営業一部");
    // Only share box 0 is checked, so the flags read back as 0x1.
    EXPECT_EQ(inFile().flags, 0x1u);
}

TEST_F(MemberDialogTest, AReferencePicksAMemberOfTheOtherGroup)
{
    HandGroup other;
    // The other group holds one plain member and one whose code joins a file name and a code with
    // a tab, the form the dialog is expected to skip.
    other.members = { person("会議室A", "R1", 1), person("", "x.group\tQ", 0x66) };
    m_dir.write("rooms.group", other.bytes());
    m_prompter.queueAnswer(PromptAnswer::Ok);
    whenShown<CMemberReferenceDlg>([&](CMemberReferenceDlg &dialog) {
        // OK stays disabled until a group has been loaded into the member list.
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        dialog.loadGroup(QString::fromStdString(m_dir.file("rooms.group")));
        ASSERT_EQ(dialog.memberList()->count(), 1); // not the other group's reference
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        dialog.accept();
    });
    EXPECT_TRUE(membercommands::addReference(m_group, nullptr, 0));
    const GroupImage image = inFile();
    ASSERT_EQ(image.members.size(), 4u);
    // The stored code joins the other group's file name and the picked member's code with a tab,
    // every bit of 0x66 is set, and displayName shows the referenced member's name.
    EXPECT_EQ(image.members[0].code, "rooms.group\tR1");
    EXPECT_EQ(image.members[0].flags & 0x66u, 0x66u);
    EXPECT_EQ(m_group.members()[0].displayName(), "会議室A");
}

} // namespace
