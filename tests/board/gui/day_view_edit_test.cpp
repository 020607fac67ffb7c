/*
 * Tests editing in DayView with synthetic mouse, key and focus events over a real three-member
 * group whose December file holds one schedule, then reads the file back. Each accepted move or
 * end change appends a modify record that points at the original record. A Ctrl drag or a copy
 * appends an add. Band drags only emit createRequested. Right-button drops and pastes answer
 * through popup menus, not the prompter. Escape, focus loss, a new date or a drop outside the rows
 * end a drag without writing. reload() does what the window does after each write.
 */
#include "board/day_view_widget.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/member_restrictions.h"
#include "platform/extension_component.h"
#include "platform/prompter.h"
#include "res/edit_texts.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A day view over a real group of three members (M0 .. M2) and its December
// month file, 600 x 300 on the screen, scrolled to 8:00 (50 pixels an hour,
// rows of 30). M1 has 9:00-10:00 on the 16th.
class DayViewEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The new group must give the members indices 0, 1 and 2 in order, since tests address
        // rows and members by them.
        ASSERT_TRUE(m_group.create(m_dir.file("sales.group"), "営業部", 0));
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(m_group.addMember("M" + std::to_string(i), "M" + std::to_string(i), "", false), i);
        m_group.leaveEditMode();
        ScheduleRecord r;
        r.memberCode = "M1";
        r.content = "会議";
        r.colour = 0x0000FF;
        r.registrant = "鈴木";
        r.start = DateTime::fromFields(2026, 12, 16, 9, 0);
        r.end = DateTime::fromFields(2026, 12, 16, 10, 0);
        // This file is given the group, and add returns the new record's index. The first schedule
        // gets 0, which later modify records carry as their target.
        ScheduleFile file(&m_group);
        file.setPath(monthPath());
        ASSERT_EQ(file.add(r), 0);

        m_view = std::make_unique<DayView>();
        m_view->resize(600, 300);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A fixed clock at 10:00 on the 16th keeps anything that depends on the current time the
        // same between runs.
        m_view->setClock([] { return DateTime::fromFields(2026, 12, 16, 10, 0); });
        m_view->setOptions({});
        // The function returns the registrant name that every record written by the view is
        // expected to carry.
        m_view->setEditContext({ &m_group, nullptr, nullptr, [] { return std::string("山田"); }, {}, {} });
        reload();
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        // Questions raised during set-up are cleared, so each test sees only its own.
        m_prompter.clear();
    }

    std::string monthPath() const { return ScheduleFile::monthPath(m_group.path(), 2026, 12); }

    // Reads the month through a ScheduleFile without the group, resolves it, lists every member's
    // schedules (nullopt) and shows the 16th in list mode. One reload right after a write keeps
    // the selection and pins. A further reload starts afresh.
    void reload()
    {
        ScheduleFile file;
        file.setPath(monthPath());
        file.load();
        file.resolveAll();
        std::vector<ScheduleRecord> month;
        file.listForMember(month, std::nullopt);
        m_view->loadData(true, { "M0", "M1", "M2" }, itemsOf(month));
        m_view->setView(BoardMode::List, DateTime::fromFields(2026, 12, 16), 0, nullptr);
    }

    // Returns the raw records in file order, modify records included, so each test can count what
    // was appended.
    std::vector<ScheduleRecord> records() const
    {
        ScheduleFile file;
        file.setPath(monthPath());
        file.load();
        std::vector<ScheduleRecord> out;
        for (int i = 0; i < file.recordCount(); ++i)
            out.push_back(file.record(i));
        return out;
    }

    // A move carries no button of its own, while a press or release carries pressed. buttons is
    // the state after the event, so a release passes NoButton. The global position is mapped from
    // the viewport.
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {},
        Qt::MouseButton pressed = Qt::LeftButton)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : pressed;
        QMouseEvent event(type, at, m_view->viewport()->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(m_view->viewport(), &event);
    }

    // Presses at from, moves in steps to to, and lets go there.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        // Four moves at quarter steps, the last exactly on to, take the view past its drag start
        // before the release.
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton, modifiers);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    CGroup m_group;
    std::unique_ptr<DayView> m_view;
};

// The bar spans 450-500 in content, 9:00-10:00 at 50 pixels an hour, and the view is scrolled to
// 400. Moving 50 pixels right is one hour, and 30 down moves from M1's row to M2's. The one modify
// record therefore targets 0 with M2 and 10:00-11:00, after one confirmation and one
// scheduleEdited.
TEST_F(DayViewEditTest, AMovedBarIsOneModifyOfItsRoot)
{
    QSignalSpy edited(m_view.get(), &DayView::scheduleEdited);
    ASSERT_EQ(m_view->board().list().count(), 1);
    const ScheduleItem &item = m_view->board().list().item(0);
    EXPECT_TRUE(item.visible);
    EXPECT_EQ(item.bar, (BoardRect { 450, 34, 500, 55 }));
    EXPECT_EQ(m_view->horizontalScroll(), 400);
    // 9:45 lies at x 87 of the client; one hour later and a row down.
    drag({ 87, 45 }, { 137, 75 });
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::text::confirmMove);
    const auto stored = records();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1].isModify());
    EXPECT_EQ(stored[1].target, 0);
    EXPECT_EQ(stored[1].memberCode, "M2");
    EXPECT_EQ(stored[1].start, DateTime::fromFields(2026, 12, 16, 10, 0));
    EXPECT_EQ(stored[1].end, DateTime::fromFields(2026, 12, 16, 11, 0));
    EXPECT_EQ(stored[1].registrant, "山田");
    EXPECT_EQ(edited.count(), 1);
    EXPECT_FALSE(m_view->drag().isActive());
}

// A second schedule for M0 becomes record 1. Item 1 is pinned before the drag. After the write and
// one reload, the moved bar's new record (index 2) is selected and the pin still names record 1.
TEST_F(DayViewEditTest, AMovedBarStaysSelectedAndPinsSurviveTheReload)
{
    ScheduleRecord other;
    other.memberCode = "M0";
    other.start = DateTime::fromFields(2026, 12, 16, 13, 0);
    other.end = DateTime::fromFields(2026, 12, 16, 14, 0);
    {
        ScheduleFile file(&m_group);
        file.setPath(monthPath());
        ASSERT_EQ(file.add(other), 1);
    }
    reload();
    DayScheduleList &list = m_view->board().list();
    list.select(1);
    m_view->pinSelection(false);
    drag({ 87, 45 }, { 137, 75 });
    ASSERT_EQ(records().size(), 3u);
    reload(); // as the frame does after every write

    const ScheduleItem *selected = m_view->board().list().selectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->fileIndex(), 2); // the moved schedule's new version
    ASSERT_EQ(m_view->board().list().backList().size(), 1u);
    EXPECT_EQ(m_view->board().list().item(m_view->board().list().backList()[0]).fileIndex(), 1);
    // Any other reload starts afresh.
    reload();
    EXPECT_EQ(m_view->board().list().selectedItem(), nullptr);
}

// Ctrl keeps the row and shifts 100 pixels, two hours, so an add for M1 from 11:00 is appended and
// record 0 stays.
TEST_F(DayViewEditTest, ACtrlDragIsANewAdd)
{
    drag({ 87, 45 }, { 187, 45 }, Qt::ControlModifier);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::text::confirmCopy);
    const auto stored = records();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1].isAdd());
    EXPECT_EQ(stored[1].memberCode, "M1");
    EXPECT_EQ(stored[1].start, DateTime::fromFields(2026, 12, 16, 11, 0));
}

// The click selects the bar, whose ends then act as handles. Pressing just past its right end
// drags the end: 75 pixels is an hour and a half, so the end becomes 11:30 and the start stays
// 9:00.
TEST_F(DayViewEditTest, TheEndOfTheSelectedBarChangesItsTime)
{
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(70, 45));
    ASSERT_EQ(m_view->board().list().selection(), 0);
    // The right end lies at x 100 (10:00); 11:30 at 175.
    drag({ 101, 45 }, { 175, 45 });
    EXPECT_EQ(m_prompter.prompts().at(0).text, res::text::confirmChange);
    const auto stored = records();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1].isModify());
    EXPECT_EQ(stored[1].start, DateTime::fromFields(2026, 12, 16, 9, 0));
    EXPECT_EQ(stored[1].end, DateTime::fromFields(2026, 12, 16, 11, 30));
}

// Escape ends the drag while the button is still down, so the later release writes nothing. A drop
// at y 150, below the three rows of 30, writes nothing. A 2-pixel movement stays a click and
// writes nothing either.
TEST_F(DayViewEditTest, EscapeAndDropsOutsideTheRowsWriteNothing)
{
    send(QEvent::MouseButtonPress, { 87, 45 }, Qt::LeftButton);
    send(QEvent::MouseMove, { 137, 75 }, Qt::LeftButton);
    EXPECT_TRUE(m_view->drag().isDragging());
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_view->drag().isActive());
    send(QEvent::MouseButtonRelease, { 137, 75 }, Qt::NoButton);
    // Below the last row.
    drag({ 87, 45 }, { 87, 150 });
    // A click.
    drag({ 87, 45 }, { 89, 47 });
    EXPECT_TRUE(m_prompter.prompts().empty());
    EXPECT_EQ(records().size(), 1u);
}

// Empty space in M0's row from client 200 (12:00) to 275 (13:30) emits the member code, the day
// and both times in minutes, and writes nothing itself.
TEST_F(DayViewEditTest, ABandAsksForANewSchedule)
{
    QSignalSpy created(m_view.get(), &DayView::createRequested);
    // From 12:00 to 13:30 in M0's row.
    drag({ 200, 10 }, { 275, 12 });
    ASSERT_EQ(created.count(), 1);
    const QList<QVariant> args = created.takeFirst();
    EXPECT_EQ(args[0].toString(), "M0");
    EXPECT_EQ(args[3].toInt(), 16);
    EXPECT_EQ(args[4].toInt(), 12 * 60);
    EXPECT_EQ(args[5].toInt(), 13 * 60 + 30);
    EXPECT_FALSE(args[6].toBool());
    EXPECT_EQ(records().size(), 1u);
}

// Shift+Right moves the selected bar 10 minutes later. After a reload, Alt+Left moves its end 10
// minutes earlier. Each asks once and appends a modify record, and both point at record 0.
TEST_F(DayViewEditTest, ShiftMovesTheSelectionAndAltChangesItsEnd)
{
    QSignalSpy edited(m_view.get(), &DayView::scheduleEdited);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(70, 45));
    QTest::keyClick(m_view.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(m_prompter.prompts().at(0).text, res::text::confirmMove);
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(records()[1].start, DateTime::fromFields(2026, 12, 16, 9, 10));
    EXPECT_EQ(records()[1].end, DateTime::fromFields(2026, 12, 16, 10, 10));
    EXPECT_EQ(records()[1].target, 0);
    // The window reloads the month after each write.
    reload();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(70, 45));
    QTest::keyClick(m_view.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(m_prompter.prompts().at(1).text, res::text::confirmChange);
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(records()[2].start, DateTime::fromFields(2026, 12, 16, 9, 10));
    EXPECT_EQ(records()[2].end, DateTime::fromFields(2026, 12, 16, 10, 0));
    EXPECT_EQ(records()[2].target, 0);
    EXPECT_EQ(edited.count(), 2);
}

// Holding the mouse past the right edge (client 650 of 600) keeps scrolling. After Escape the
// scroll position must stop changing, and the release writes nothing.
TEST_F(DayViewEditTest, ADragBeyondTheRightEdgeScrollsTheView)
{
    const int before = m_view->horizontalScroll();
    send(QEvent::MouseButtonPress, { 87, 45 }, Qt::LeftButton);
    send(QEvent::MouseMove, { 650, 45 }, Qt::LeftButton);
    QTest::qWait(350);
    EXPECT_GT(m_view->horizontalScroll(), before);
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    const int stopped = m_view->horizontalScroll();
    QTest::qWait(250);
    EXPECT_EQ(m_view->horizontalScroll(), stopped);
    send(QEvent::MouseButtonRelease, { 650, 45 }, Qt::NoButton);
    EXPECT_EQ(records().size(), 1u);
}

// The popup runs its own loop, so a timer 50 ms after the drop reads and answers it. Records
// accumulate across cases: cancel leaves 1, copy appends an add, move appends a modify. The
// 50-pixel drag gives 10:00, and no prompter question is raised.
TEST_F(DayViewEditTest, ARightButtonDropAsksThroughItsMenuAndNotAgain)
{
    struct Case {
        int action; // 0 move here, 1 copy here, 2 cancel
        size_t records;
        RecordKind kind;
    };
    const Case cases[]
        = { { 2, 1, RecordKind::Add }, { 1, 2, RecordKind::Add }, { 0, 3, RecordKind::Modify } };
    for (const Case &c : cases) {
        reload();
        QStringList shown;
        // Choosing an action by its position makes the case numbers match the menu order checked
        // below.
        QTimer::singleShot(50, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction *a : menu->actions())
                shown << a->text();
            menu->setActiveAction(menu->actions().at(c.action));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        send(QEvent::MouseButtonPress, { 87, 45 }, Qt::RightButton, {}, Qt::RightButton);
        send(QEvent::MouseMove, { 137, 45 }, Qt::RightButton);
        send(QEvent::MouseButtonRelease, { 137, 45 }, Qt::NoButton, {}, Qt::RightButton);
        EXPECT_EQ(shown, (QStringList { "ここに移動(&M)", "ここにコピー(&C)", "キャンセル" }));
        EXPECT_TRUE(m_prompter.prompts().empty());
        const auto stored = records();
        ASSERT_EQ(stored.size(), c.records) << c.action;
        EXPECT_EQ(stored.back().kind(), c.kind) << c.action;
        if (c.action != 2) {
            EXPECT_EQ(stored.back().start, DateTime::fromFields(2026, 12, 16, 10, 0)) << c.action;
        }
        EXPECT_FALSE(m_view->drag().isActive());
    }
}

// On the background at (20,15) a right click emits nothing. On the bar it selects item 0 and emits
// contextMenuRequested with the global point, without a drag or a write.
TEST_F(DayViewEditTest, ARightClickWithoutADragSelectsAndAsksForTheBarsMenu)
{
    QSignalSpy menu(m_view.get(), &DayView::contextMenuRequested);
    // The background has no menu.
    send(QEvent::MouseButtonPress, { 20, 15 }, Qt::RightButton, {}, Qt::RightButton);
    send(QEvent::MouseButtonRelease, { 20, 15 }, Qt::NoButton, {}, Qt::RightButton);
    EXPECT_EQ(menu.count(), 0);
    send(QEvent::MouseButtonPress, { 87, 45 }, Qt::RightButton, {}, Qt::RightButton);
    send(QEvent::MouseButtonRelease, { 87, 45 }, Qt::NoButton, {}, Qt::RightButton);
    EXPECT_EQ(m_view->board().list().selection(), 0);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(0).toPoint(), m_view->viewport()->mapToGlobal(QPoint(87, 45)));
    EXPECT_FALSE(m_view->drag().isActive());
    EXPECT_EQ(records().size(), 1u);
}

// startCarry(true) begins a copy drag of the selected bar with no button down, so the cursor is
// placed over the bar first. The move to M0's row and the next press and release drop it as an add
// for M0 after the copy confirmation.
TEST_F(DayViewEditTest, StartCopyCarriesTheSelectionToTheNextRelease)
{
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(70, 45));
    QCursor::setPos(m_view->viewport()->mapToGlobal(QPoint(70, 45)));
    m_view->startCarry(true);
    ASSERT_TRUE(m_view->drag().isDragging());
    send(QEvent::MouseMove, { 170, 15 }, Qt::NoButton);
    send(QEvent::MouseButtonPress, { 170, 15 }, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, { 170, 15 }, Qt::NoButton);
    EXPECT_EQ(m_prompter.prompts().at(0).text, res::text::confirmCopy);
    const auto stored = records();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1].isAdd());
    EXPECT_EQ(stored[1].memberCode, "M0");
}

// The flags are written to M0 through the group's edit mode. With the extension component pointed
// at a missing directory, a band over M0 opens nothing while M2's row still does.
TEST_F(DayViewEditTest, ABandOverARestrictedMemberOpensNothing)
{
    int index = 0;
    GroupMember member = *m_group.member(0);
    member.flags |= memberflags::Restricted | memberflags::Restricted2 | memberflags::ModeTentative;
    ASSERT_TRUE(m_group.enterEditModeFor(index, false));
    ASSERT_TRUE(m_group.replaceMember(index, member));
    m_group.leaveEditMode();
    // Without the extension a restricted member takes no schedules.
    ExtensionComponent absent(m_dir.file("nowhere/"));
    MemberRestrictions restrictions(m_group, absent);
    m_view->setEditContext({ &m_group, &restrictions, &absent, [] { return std::string("山田"); }, {}, {} });
    QSignalSpy created(m_view.get(), &DayView::createRequested);
    drag({ 200, 10 }, { 275, 12 });
    EXPECT_EQ(created.count(), 0);
    // M2 is free.
    drag({ 200, 70 }, { 275, 72 });
    EXPECT_EQ(created.count(), 1);
    // The context is cleared because the restrictions and extension are locals, destroyed at the
    // end of the test while the view lives on until teardown.
    m_view->setEditContext({});
}

// Within a pixel outside either end of the selected bar (49 and 101 for 50-100) the cursor is the
// horizontal size cursor, and in the middle it is the arrow.
TEST_F(DayViewEditTest, TheEndsOfTheSelectedBarShowTheSizeCursor)
{
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(70, 45));
    send(QEvent::MouseMove, { 101, 45 }, Qt::NoButton);
    EXPECT_EQ(m_view->viewport()->cursor().shape(), Qt::SizeHorCursor);
    send(QEvent::MouseMove, { 70, 45 }, Qt::NoButton);
    EXPECT_EQ(m_view->viewport()->cursor().shape(), Qt::ArrowCursor);
    send(QEvent::MouseMove, { 49, 45 }, Qt::NoButton);
    EXPECT_EQ(m_view->viewport()->cursor().shape(), Qt::SizeHorCursor);
    // A new date ends a drag under way.
    send(QEvent::MouseButtonPress, { 87, 45 }, Qt::LeftButton);
    send(QEvent::MouseMove, { 137, 75 }, Qt::LeftButton);
    m_view->setView(BoardMode::List, DateTime::fromFields(2026, 12, 17), 0, nullptr);
    EXPECT_FALSE(m_view->drag().isActive());
    send(QEvent::MouseButtonRelease, { 137, 75 }, Qt::NoButton);
    EXPECT_EQ(records().size(), 1u);
}

// paintContent draws into an image, so pixels can be checked directly. Mid-drag the bar is drawn
// at 12:00-13:00 in row 2 and its old place is pale (255,170,170). Ctrl brings the original back
// in full colour. After Escape, x 220 in row 2 matches y 100, below the rows, so no bar is drawn
// there.
TEST_F(DayViewEditTest, TheBarInHandIsDrawnWhereTheMouseHasItAndItsPlaceShowsAGhost)
{
    auto rendered = [this] {
        QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
        QPainter p(&image);
        m_view->paintContent(p, image.rect());
        return image;
    };
    send(QEvent::MouseButtonPress, { 87, 45 }, Qt::LeftButton);
    send(QEvent::MouseMove, { 237, 75 }, Qt::LeftButton);
    const QImage image = rendered();
    // The bar (red, 0x0000FF) now spans 12:00-13:00 of row 2; its place
    // (9:00-10:00 of row 1) is tinted pale red.
    EXPECT_LT(image.pixelColor(220, 75).green(), 100);
    EXPECT_EQ(image.pixelColor(95, 45), QColor(255, 170, 170));
    // The ghost keeps its text, in grey: where the text covers the pale
    // red, red and green come close, and green stays near 128 (black text
    // would take it towards 0).
    int textPixels = 0, darkPixels = 0;
    // Counts pixels in this window where red and green are close (text over the pale fill) and
    // pixels with green below 100. Some of the first kind and none of the second means the ghost
    // text is grey, not black.
    for (int x = 53; x < 91; ++x)
        for (int y = 37; y < 52; ++y) {
            const QColor c = image.pixelColor(x, y);
            textPixels += c.red() - c.green() < 30;
            darkPixels += c.green() < 100;
        }
    EXPECT_GT(textPixels, 0);
    EXPECT_EQ(darkPixels, 0);
    // Ctrl brings the original back (in the colours of the selection flash
    // that the press started, but no longer pale).
    QTest::keyPress(m_view.get(), Qt::Key_Control);
    EXPECT_LT(rendered().pixelColor(95, 45).green(), 100);
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    EXPECT_EQ(rendered().pixelColor(220, 75), rendered().pixelColor(220, 100));
    send(QEvent::MouseButtonRelease, { 237, 75 }, Qt::NoButton);
}

// Counts the indicator colour (255,255,128) over the whole viewport mid-drag. With dragInd set
// some pixels have it, and with it cleared none do.
TEST_F(DayViewEditTest, TheDragIndicatorFollowsItsSetting)
{
    auto indicatorPixels = [this] {
        QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
        QPainter p(&image);
        m_view->paintContent(p, image.rect());
        p.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(255, 255, 128);
        return count;
    };
    for (const bool shown : { true, false }) {
        BoardSettings settings;
        settings.dragInd = shown;
        m_view->setOptions(settings);
        send(QEvent::MouseButtonPress, { 87, 45 }, Qt::LeftButton);
        send(QEvent::MouseMove, { 237, 75 }, Qt::LeftButton);
        EXPECT_EQ(indicatorPixels() > 0, shown);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        send(QEvent::MouseButtonRelease, { 237, 75 }, Qt::NoButton);
    }
}

// A focus-out with the active-window reason cancels the drag, so the release finds nothing active.
TEST_F(DayViewEditTest, LosingTheFocusEndsADragUnwritten)
{
    send(QEvent::MouseButtonPress, { 87, 45 }, Qt::LeftButton);
    send(QEvent::MouseMove, { 137, 75 }, Qt::LeftButton);
    ASSERT_TRUE(m_view->drag().isDragging());
    // Another window came up.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(m_view.get(), &away);
    EXPECT_FALSE(m_view->drag().isActive());
    send(QEvent::MouseButtonRelease, { 137, 75 }, Qt::NoButton);
    EXPECT_EQ(records().size(), 1u);
    EXPECT_TRUE(m_prompter.prompts().empty());
}

// In the personal view of member 1 each row is a day, and the 16th is on row 15. The press point
// is found from the bar's content rectangle less both scroll offsets. Dragging 60 pixels down, two
// rows of 30, moves the schedule to the 18th with its times and member unchanged.
TEST_F(DayViewEditTest, InThePersonalViewABarGoesToAnotherDay)
{
    m_view->setView(BoardMode::Personal, DateTime::fromFields(2026, 12, 16), 1, nullptr);
    ASSERT_EQ(m_view->board().list().count(), 1);
    const ScheduleItem &item = m_view->board().list().item(0);
    ASSERT_EQ(item.row, 15);
    const QPoint bar(
        item.bar.left + 10 - m_view->horizontalScroll(), item.bar.top + 5 - m_view->verticalScroll());
    drag(bar, bar + QPoint(0, 60));
    const auto stored = records();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1].isModify());
    EXPECT_EQ(stored[1].memberCode, "M1");
    EXPECT_EQ(stored[1].start, DateTime::fromFields(2026, 12, 18, 9, 0));
    EXPECT_EQ(stored[1].end, DateTime::fromFields(2026, 12, 18, 10, 0));
}

} // namespace

namespace {

// A schedule copied from another day, as the clipboard hands it over.
ScheduleRecord pastedRecord()
{
    // Index -1 and a November date mark a record not taken from the displayed day. The drop must
    // take the day and member from where it lands, and keep the content, length, colour and
    // protection.
    ScheduleRecord r;
    r.content = "出張";
    r.colour = 0x00FF0000;
    r.start = DateTime::fromFields(2026, 11, 3, 14, 0);
    r.end = DateTime::fromFields(2026, 11, 3, 15, 30);
    r.setProtection("key");
    r.index = -1;
    return r;
}

// The bar is held 10 pixels in, so a drop at client 160 puts its left edge at 150, content 550,
// which is 11:00. The 1.5-hour length gives 12:30, and y 75 is M2's row. No question is asked, and
// the registrant comes from the context.
TEST_F(DayViewEditTest, APastedScheduleIsAddedWhereItIsDroppedOnTheDisplayedDay)
{
    QSignalSpy edited(m_view.get(), &DayView::scheduleEdited);
    ASSERT_TRUE(m_view->startPaste(pastedRecord()));
    EXPECT_TRUE(m_view->isPasting());
    // Held 10 pixels into the bar: its left edge at client x 150 is 11:00; M2's row.
    send(QEvent::MouseMove, { 160, 75 }, Qt::NoButton);
    send(QEvent::MouseButtonPress, { 160, 75 }, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, { 160, 75 }, Qt::NoButton);
    EXPECT_TRUE(m_prompter.prompts().empty());
    const auto stored = records();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1].isAdd());
    EXPECT_EQ(stored[1].memberCode, "M2");
    EXPECT_EQ(stored[1].start, DateTime::fromFields(2026, 12, 16, 11, 0));
    EXPECT_EQ(stored[1].end, DateTime::fromFields(2026, 12, 16, 12, 30));
    EXPECT_EQ(stored[1].registrant, "山田");
    EXPECT_EQ(stored[1].content, "出張");
    EXPECT_EQ(stored[1].protection, "key");
    EXPECT_EQ(edited.count(), 1);
    EXPECT_FALSE(m_view->isPasting());
    EXPECT_FALSE(m_view->drag().isActive());
}

// During a paste a right press shows only a cancel item, and choosing it ends the paste.
TEST_F(DayViewEditTest, APastedScheduleCanOnlyBeDroppedOrGivenUp)
{
    // The right button offers nothing but to give it up.
    ASSERT_TRUE(m_view->startPaste(pastedRecord()));
    QStringList shown;
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            shown << a->text();
        menu->setActiveAction(menu->actions().at(0));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    send(QEvent::MouseButtonPress, { 160, 75 }, Qt::RightButton, {}, Qt::RightButton);
    EXPECT_EQ(shown, QStringList { "キャンセル(&C)" });
    EXPECT_FALSE(m_view->isPasting());
    send(QEvent::MouseButtonRelease, { 160, 75 }, Qt::NoButton);

    // Escape gives it up too, and a drop below the rows writes nothing.
    ASSERT_TRUE(m_view->startPaste(pastedRecord()));
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_view->isPasting());
    // A release at y 150, below the rows, ends the paste without writing.
    ASSERT_TRUE(m_view->startPaste(pastedRecord()));
    send(QEvent::MouseMove, { 160, 150 }, Qt::NoButton);
    send(QEvent::MouseButtonRelease, { 160, 150 }, Qt::NoButton);
    EXPECT_FALSE(m_view->isPasting());
    EXPECT_EQ(records().size(), 1u);
    EXPECT_TRUE(m_prompter.prompts().empty());
}

} // namespace
