/*
 * Tests the member column against a real group file. The fixture writes a hand-built file with
 * three people and one reference that cannot be resolved, reads it into a CGroup, shows it in a
 * column whose rows are 30 pixels high, and records the column's signals in counters and vectors.
 * The mouse helpers send synthetic events straight to the column. The tests check four things:
 * that a press and release only select, that a drag asks to enter edit mode and then swaps rows,
 * that the new order reaches the file only on release, and that commands are posted rather than
 * sent from inside event handlers.
 */
#include "board/member_column_widget.h"
#include "group/c_group.h"
#include "group/group_fixtures.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// A group of three people and a reference that cannot be resolved, shown in
// a column of rows 30 pixels high.
class MemberColumnTest : public testing::Test {
protected:
    // Order matters here: the file is written, read, and the prompter cleared before m_original is
    // taken. Tests can then compare the file's bytes and expect an empty prompt list from this
    // starting point.
    void SetUp() override
    {
        HandGroup hand;
        hand.members = { person("佐藤", "A"), person("鈴木", "B"), person("高橋", "C"),
            person("", "elsewhere.group\tZ", 0x66) };
        m_dir.write("g.group", hand.bytes());
        ASSERT_TRUE(m_group.ReadFile(m_dir.file("g.group")));
        m_prompter.clear(); // the unresolved reference
        // Taken after ReadFile, so any later difference means the column or group rewrote the
        // file.
        m_original = m_dir.read("g.group");
        m_column.setGroup(&m_group);
        m_column.resize(200, 300);
        QObject::connect(&m_column, &MemberIndexColumn::groupChanged, [this] { ++m_groupChanges; });
        QObject::connect(&m_column, &MemberIndexColumn::commandRequested,
            [this](res::Command command) { m_commands.push_back(command); });
        QObject::connect(&m_column, &MemberIndexColumn::insertRequested,
            [this](res::Command command, int row) { m_inserts.emplace_back(command, row); });
    }

    // A move is sent with no changing button but with the left button held, so every move() after
    // press() reads as a drag. A release holds no buttons.
    void mouse(QEvent::Type type, int y, Qt::MouseButton button = Qt::LeftButton, int x = 60)
    {
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // Local and global positions are both given, the global one mapped from the column.
        QMouseEvent event(type, QPointF(x, y), m_column.mapToGlobal(QPointF(x, y)),
            type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        // sendEvent delivers the event synchronously, so each helper's effect is visible on
        // return.
        QApplication::sendEvent(&m_column, &event);
    }
    void press(int y, int x = 60) { mouse(QEvent::MouseButtonPress, y, Qt::LeftButton, x); }
    void move(int y) { mouse(QEvent::MouseMove, y); }
    void release(int y, int x = 60) { mouse(QEvent::MouseButtonRelease, y, Qt::LeftButton, x); }

    // Parses the file on disk again rather than asking m_group, so it shows only what has actually
    // been written.
    std::vector<std::string> codesInFile() const
    {
        std::vector<std::string> codes;
        for (const GroupMember &member : imageOf(m_dir.read("g.group")).members)
            codes.push_back(member.code.utf8());
        return codes;
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    // Declared after m_prompter, so the guard is built from an existing prompter and destroyed
    // before it.
    PrompterGuard m_guard { m_prompter };
    FakeSettings m_settings;
    // Needs m_settings to be constructed first, which the declaration order ensures.
    CGroup m_group { m_settings.environment() };
    std::string m_original;
    // Declared after m_group, so the column is destroyed while the group it points to still
    // exists.
    MemberIndexColumn m_column;
    int m_groupChanges = 0;
    std::vector<res::Command> m_commands;
    std::vector<std::pair<res::Command, int>> m_inserts;
};

TEST_F(MemberColumnTest, ShowsDisplayNamesAndAPressAndReleaseOnOneRowOnlySelects)
{
    ASSERT_EQ(m_column.rowCount(), 4);
    EXPECT_EQ(m_column.cellText(0).toStdString(), "佐藤");
    EXPECT_EQ(m_column.cellText(3).toStdString(), "[解決できない参照]");
    // -2 tells "never emitted" apart from any row, including -1.
    int selected = -2;
    QObject::connect(&m_column, &MemberIndexColumn::memberSelected, [&](int row) { selected = row; });

    // Press at y 45 and release at y 50 both fall in row 1 (45 / 30 = 1), so no row change starts
    // a drag.
    press(45);
    move(50);
    release(50);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(m_group.selected(), 1);
    EXPECT_EQ(m_column.selectedRow(), 1);
    EXPECT_TRUE(m_prompter.prompts().empty());
    EXPECT_FALSE(m_group.isInEditMode());
    EXPECT_EQ(m_dir.read("g.group"), m_original);

    // Following the day view's scroll: y 15 is now row 2.
    m_column.setVerticalOffset(60);
    // With the offset, (15 + 60) / 30 = 2.
    press(15);
    release(15);
    EXPECT_EQ(m_group.selected(), 2);
}

TEST_F(MemberColumnTest, DragOutsideEditModeAsksToEnterItAndMovesNothing)
{
    // Answers are consumed in the order the questions are asked.
    m_prompter.queueAnswer(PromptAnswer::Ok); // message 23
    m_prompter.queueAnswer(PromptAnswer::Cancel); // the "Information" box
    // Press on row 0, then move into row 1: leaving the pressed row is what raises the question.
    press(15);
    move(45);
    move(75); // the drag has ended: no further question, no swap
    release(75);

    const auto &prompts = m_prompter.prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].text, res::message(23));
    EXPECT_EQ(prompts[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompts[0].buttons, PromptButtons::Ok);
    EXPECT_NE(prompts[1].text.find(res::dialog::groupEditModeText1), std::string::npos);
    EXPECT_EQ(prompts[1].buttons, PromptButtons::OkCancel);
    EXPECT_FALSE(m_group.isInEditMode());
    EXPECT_EQ(m_column.cellText(0).toStdString(), "佐藤");
    EXPECT_EQ(m_dir.read("g.group"), m_original);
}

TEST_F(MemberColumnTest, InEditModeADragSwapsRowByRowAndTheReleaseWritesTheOrder)
{
    // The first drag only brings edit mode.
    m_prompter.queueAnswer(PromptAnswer::Ok);
    m_prompter.queueAnswer(PromptAnswer::Ok);
    press(15);
    move(45);
    // Both answers were Ok, so the group enters edit mode and is read again, adding the third
    // prompt.
    release(45);
    ASSERT_TRUE(m_group.isInEditMode());
    // 23, the "Information" box, and the re-read's word on the unresolved reference.
    ASSERT_EQ(m_prompter.prompts().size(), 3u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(23));
    EXPECT_EQ(m_groupChanges, 1);
    EXPECT_EQ(m_dir.read("g.group"), m_original);

    // Cleared so the later empty check covers only the second drag.
    m_prompter.clear();
    press(15);
    move(45);
    // Row 0's member moves one neighbour at a time: A,B,C becomes B,A,C at y 45 and B,C,A at y 75.
    // The selection follows it to row 2.
    move(75);
    EXPECT_EQ(m_column.cellText(0).toStdString(), "鈴木");
    EXPECT_EQ(m_column.cellText(1).toStdString(), "高橋");
    EXPECT_EQ(m_column.cellText(2).toStdString(), "佐藤");
    EXPECT_EQ(m_column.selectedRow(), 2);
    EXPECT_EQ(m_dir.read("g.group"), m_original) << "nothing is written before the release";
    move(200); // below the last row: no target
    release(200);

    EXPECT_TRUE(m_prompter.prompts().empty());
    // The reference keeps its last place because the drag never reached it.
    EXPECT_EQ(codesInFile(), (std::vector<std::string> { "B", "C", "A", "elsewhere.group\tZ" }));
    EXPECT_EQ(m_group.selected(), 2);
    EXPECT_EQ(m_group.members()[2].code, "A");
    EXPECT_EQ(m_column.cellText(2).toStdString(), "佐藤");
    EXPECT_EQ(m_groupChanges, 2);
}

TEST_F(MemberColumnTest, AClickOnTheReferenceIconAsksToOpenTheReferencedGroup)
{
    // Row 3 holds the unresolved reference, the only row given an icon here.
    const QRect icon = m_column.referenceIconRect(3);
    press(icon.center().y(), icon.center().x());
    release(icon.center().y(), icon.center().x());
    EXPECT_TRUE(m_commands.empty()) << "posted, not sent from inside the mouse event";
    // Delivers the posted command to the commandRequested handler.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_commands, (std::vector<res::Command> { res::Command::OpenReferencedGroup }));

    // Elsewhere on the row it only selects.
    m_commands.clear();
    // Twenty pixels right of the icon, still on row 3.
    press(icon.center().y(), icon.right() + 20);
    release(icon.center().y(), icon.right() + 20);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_commands.empty());
}

struct MenuEntry {
    std::string text;
    bool enabled;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of entries.
    bool operator==(const MenuEntry &) const = default;
};

// Separators are skipped, so an entry's position can differ from the index of its action in
// menu->actions().
std::vector<MenuEntry> entriesOf(const QMenu &menu)
{
    std::vector<MenuEntry> entries;
    for (QAction *action : menu.actions()) {
        if (!action->isSeparator())
            entries.push_back({ action->text().toStdString(), action->isEnabled() });
    }
    return entries;
}

TEST_F(MemberColumnTest, TheMemberMenuListsItsEntriesInOrderAndPostsThem)
{
    // The caller owns the returned menu, held here by unique_ptr.
    std::unique_ptr<QMenu> menu(m_column.createContextMenu(0));
    EXPECT_EQ(m_group.selected(), 0) << "the menu acts on the member under the click";
    const std::vector<MenuEntry> expected {
        { "新しいメンバーの挿入(&I)", true },
        { "他のグループのメンバーへの参照を挿入(&R)", true },
        { "変更(&M)", true },
        { "削除(&D)", true },
        { "このメンバーへの登録制限など(&E)", true },
        { "メンバーの並び替え(&S)", true },
        { "一段上へ(&U)", false },
        { "一段下へ(&B)", true },
        { "この参照先のグループを開く(&C)", false },
        { "プロパティ(&P)", true },
    };
    EXPECT_EQ(entriesOf(*menu), expected);
    QMenu *restrictions = menu->actions()[5]->menu();
    ASSERT_NE(restrictions, nullptr);
    EXPECT_EQ(entriesOf(*restrictions),
        (std::vector<MenuEntry> {
            { "拡張キットがインストールされていません。", false }, { "拡張キットについて(&H)", true } }));

    // On the reference: only references open their group; a reference is
    // not changed through the member dialog.
    menu.reset(m_column.createContextMenu(3));
    EXPECT_FALSE(menu->actions()[2]->isEnabled());
    EXPECT_TRUE(menu->actions()[3]->isEnabled());
    QAction *open = nullptr;
    QAction *insert = menu->actions()[0];
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("この参照先")))
            open = action;
    }
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    // Inserts carry the clicked row (3 here); both signals are posted and arrive only after
    // processEvents.
    insert->trigger();
    open->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_inserts, (std::vector<std::pair<res::Command, int>> { { res::Command::AddMember, 3 } }));
    EXPECT_EQ(m_commands, (std::vector<res::Command> { res::Command::OpenReferencedGroup }));

    // Below the last row only what needs no member, and inserts append.
    m_column.setExtensionInstalled(true);
    // Row -1 stands for the area below the last row. An insert there reports -1, which appends.
    menu.reset(m_column.createContextMenu(-1));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_FALSE(menu->actions()[3]->isEnabled());
    EXPECT_EQ(entriesOf(*menu->actions()[5]->menu()).size(), 5u);
    m_inserts.clear();
    menu->actions()[1]->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_inserts, (std::vector<std::pair<res::Command, int>> { { res::Command::AddReference, -1 } }));
}

TEST_F(MemberColumnTest, PersonalModeShowsDaysAndAPressAsksForThatDay)
{
    m_column.setMode(MemberIndexColumn::Mode::Days);
    // February 2024 is a leap year, giving 29 day rows.
    m_column.setDays(MonthDays::build(2024, 2, nullptr, true, true), 0);
    ASSERT_EQ(m_column.rowCount(), 29);
    EXPECT_EQ(m_column.cellText(28).toStdString(), "2月29日(木)");
    std::vector<int> days;
    QObject::connect(&m_column, &MemberIndexColumn::dayClicked, [&](int row) { days.push_back(row); });
    m_prompter.queueAnswer(PromptAnswer::Ok);
    // y 75 is day row 2. The queued Ok stays unused, which the empty prompt check confirms.
    press(75);
    move(15); // no reordering of days
    release(15);
    EXPECT_EQ(days, (std::vector<int> { 2 }));
    EXPECT_EQ(m_column.selectedRow(), 2);
    EXPECT_TRUE(m_prompter.prompts().empty());
    // Choosing a day leaves the group's member selection at 0.
    EXPECT_EQ(m_group.selected(), 0);
}

} // namespace
