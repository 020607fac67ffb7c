#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "board/view/time_ruler_widget.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "support/temp_dir.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

ScheduleRecord record(const std::string &member, int day, int h1, int m1, int h2, int m2, uint32_t colour)
{
    ScheduleRecord r;
    r.memberCode = member;
    r.content = "会議";
    r.colour = colour;
    r.start = DateTime::fromFields(2026, 12, day, h1, m1);
    r.end = DateTime::fromFields(2026, 12, day, h2, m2);
    return r;
}

std::vector<StoredText> codes(int count)
{
    std::vector<StoredText> out;
    for (int i = 0; i < count; ++i)
        out.push_back("M" + std::to_string(i));
    return out;
}

// A day view of `rows` members, 600 x 300 on the screen, scrolled to 8:00.
class DayViewTest : public testing::Test {
protected:
    void SetUp() override { open(100); }

    void open(int rows, BoardSettings settings = {}, std::vector<ScheduleRecord> month = {})
    {
        m_view = std::make_unique<DayView>();
        m_view->resize(600, 300);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setClock([] { return DateTime::fromFields(2026, 12, 16, 10, 0); });
        m_view->setOptions(settings);
        m_view->loadData(true, codes(rows), itemsOf(month));
        m_view->setView(BoardMode::List, DateTime::fromFields(2026, 12, 16), 0, nullptr);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }

    // The view as it paints itself now.
    QImage rendered()
    {
        QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
        QPainter p(&image);
        m_view->paintContent(p, image.rect());
        return image;
    }

    QColor face() const { return m_view->palette().color(QPalette::Button); }

    std::unique_ptr<DayView> m_view;
};

TEST_F(DayViewTest, ClickSelectsTheBarUnderTheMouse)
{
    open(3, {}, { record("M1", 16, 9, 0, 10, 0, 0x0000FF), record("M1", 16, 9, 30, 11, 0, 0x00FF00) });
    QSignalSpy selections(m_view.get(), &DayView::selectionChanged);
    // Scrolled to 8:00: 9:45 lies at x 87 of the client, row 1 at 30..59.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(87, 45));
    EXPECT_EQ(selections.count(), 1);
    EXPECT_EQ(m_view->board().list().selection(), 1); // the later bar lies on top
    // 9:10 lies only on the first; it comes to the front.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(58, 45));
    EXPECT_EQ(m_view->board().list().selection(), 0);
    EXPECT_EQ(m_view->board().list().frontList(), (std::vector<int> { 1, 0 }));
    EXPECT_TRUE(m_view->hasFocus());

    // The selected bar is drawn sunken: dark above, where a raised bar is light.
    QImage image = rendered();
    EXPECT_EQ(image.pixelColor(87, 45), QColor(255, 0, 0)); // the red bar now on top
    const QColor sunkenTop = image.pixelColor(70, 34);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(500, 15)); // the background
    EXPECT_EQ(m_view->board().list().selection(), -1);
    image = rendered();
    EXPECT_GT(image.pixelColor(70, 34).lightness(), sunkenTop.lightness());
}

TEST_F(DayViewTest, KeysScrollByLinesPagesAndToTheEnds)
{
    QSignalSpy down(m_view.get(), &DayView::verticalScrollChanged);
    QSignalSpy across(m_view.get(), &DayView::horizontalScrollChanged);
    ASSERT_EQ(m_view->horizontalScroll(), 400);
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int x, y;
    };
    // 100 rows of 30 in 300: y runs to 2700; x from 0 to 1199 - 600.
    const Step steps[] = {
        { Qt::Key_Down, {}, 400, 20 },
        { Qt::Key_PageDown, {}, 400, 320 },
        { Qt::Key_Up, {}, 400, 300 },
        { Qt::Key_PageUp, {}, 400, 0 },
        { Qt::Key_Right, {}, 405, 0 },
        { Qt::Key_Left, {}, 400, 0 },
        { Qt::Key_End, {}, 599, 0 },
        { Qt::Key_Home, {}, 0, 0 },
        { Qt::Key_End, Qt::ControlModifier, 0, 2700 },
        { Qt::Key_Home, Qt::ControlModifier, 0, 0 },
    };
    for (const Step &s : steps) {
        QTest::keyClick(m_view.get(), Qt::Key(s.key), s.modifiers);
        EXPECT_EQ(m_view->horizontalScroll(), s.x) << s.key;
        EXPECT_EQ(m_view->verticalScroll(), s.y) << s.key;
        EXPECT_EQ(m_view->horizontalScrollBar()->value(), s.x);
        EXPECT_EQ(m_view->verticalScrollBar()->value(), s.y);
    }
    ASSERT_FALSE(down.isEmpty());
    EXPECT_EQ(down.first().at(0).toInt(), 20);
    EXPECT_EQ(down.last().at(0).toInt(), 0);
    EXPECT_EQ(across.first().at(0).toInt(), 405);
}

TEST_F(DayViewTest, ScrollBarPagesAcrossMoveAFifth)
{
    m_view->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_view->horizontalScroll(), 520);
    m_view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_view->verticalScroll(), 300);
    m_view->verticalScrollBar()->setValue(45);
    EXPECT_EQ(m_view->verticalScroll(), 45);
}

TEST_F(DayViewTest, BarsLineUpWithTheHourLinesAndStripesTintEverySecondRow)
{
    BoardSettings s;
    s.viewport = 0;
    open(2, s, { record("M0", 16, 1, 0, 2, 0, 0x00FF00) });
    const QImage image = rendered();
    const QColor tint
        = QColor((face().red() + 510) / 3, (face().green() + 510) / 3, (face().blue() + 510) / 3);
    // 1:00 at x 50: the bar's raised edge starts there, the pixel before is background.
    EXPECT_NE(image.pixelColor(50, 15), face());
    EXPECT_EQ(image.pixelColor(49, 15), face());
    EXPECT_EQ(image.pixelColor(60, 15), QColor(0, 255, 0));
    EXPECT_NE(image.pixelColor(99, 15), face()); // the bar's last column, its edge
    EXPECT_NE(image.pixelColor(100, 15), QColor(0, 255, 0)); // 2:00, the grid line
    EXPECT_EQ(image.pixelColor(100, 15).rgb(), m_view->palette().color(QPalette::Dark).rgb());
    // Row 0 plain, row 1 tinted, nothing below the rows.
    EXPECT_EQ(image.pixelColor(310, 10), face());
    EXPECT_EQ(image.pixelColor(310, 40), tint);
    EXPECT_EQ(image.pixelColor(310, 70), face());

    // One row: nothing striped.
    open(1, s);
    EXPECT_EQ(rendered().pixelColor(310, 10), face());
}

TEST_F(DayViewTest, NothingIsPaintedPastTheCloseTime)
{
    BoardSettings s;
    s.viewport = 0;
    s.closeHour = 8;
    s.closeMinute = 0;
    // The close at 8:00 lies at x 400 of the client; 7:00 to 12:00 runs past it.
    open(3, s, { record("M1", 16, 7, 0, 12, 0, 0x0000FF) });
    const QImage image = m_view->grab().toImage();
    EXPECT_EQ(image.pixelColor(380, 36), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(402, 36), QColor(255, 0, 0)); // up to 3 pixels on
    EXPECT_EQ(
        image.pixelColor(400, 75).rgb(), m_view->palette().color(QPalette::Dark).rgb()); // the closing line
    EXPECT_EQ(image.pixelColor(402, 75), face()); // not the tinted row: 3 rows, row 2 plain
    for (int x = 403; x < 600; x += 7) {
        for (int y = 0; y < 90; y += 3)
            ASSERT_EQ(image.pixelColor(x, y), face()) << x << "," << y;
    }
}

TEST_F(DayViewTest, OverlapMarksLieUnderTheBars)
{
    BoardSettings s;
    s.viewport = 450; // 9:00 at the left edge
    open(2, s, { record("M0", 16, 10, 0, 11, 0, 0xFFFFFF), record("M0", 16, 10, 30, 12, 0, 0xFFFFFF) });
    const QImage image = rendered();
    // 10:45 is client x 87: red above the bars (y 2) and white on them.
    EXPECT_EQ(image.pixelColor(87, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(87, 15), QColor(255, 255, 255));
    EXPECT_NE(image.pixelColor(130, 2), QColor(255, 0, 0)); // 11:30: no overlap
}

TEST_F(DayViewTest, TipsShowTheSummaryAsPlainText)
{
    std::vector<ScheduleRecord> month { record("M0", 16, 9, 0, 10, 0, 0xFFFFFF) };
    month[0].content = "<b>A&B</b>";
    open(2, {}, month);
    // 9:30 in row 0: client x 75 at 8:00 on the left.
    QTest::mouseMove(m_view->viewport(), QPoint(75, 15));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    EXPECT_EQ(QToolTip::text(), Qt::convertFromPlainText("9:00～10:00 <b>A&B</b>", Qt::WhiteSpaceNoWrap));
    QToolTip::hideText();
}

TEST_F(DayViewTest, TheCrossBlinksAtNow)
{
    EXPECT_FALSE(m_view->isCrossShown());
    QTRY_VERIFY_WITH_TIMEOUT(m_view->isCrossShown(), 2000);
    // 10:00 is client x 100: the 2-pixel line covers 99 and 100.
    const QImage image = rendered();
    EXPECT_EQ(image.pixelColor(99, 200), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(100, 200), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(102, 200), QColor(255, 0, 0));
}

TEST_F(DayViewTest, AFlashedRecordIsSelectedAndScrolledIntoView)
{
    std::vector<ScheduleRecord> month { record("M70", 16, 9, 0, 10, 0, 0x00FF00) };
    month[0].index = 42;
    open(100, {}, month);
    EXPECT_FALSE(m_view->flashRecord(7));
    EXPECT_TRUE(m_view->flashRecord(42));
    EXPECT_EQ(m_view->board().list().selection(), 0);
    EXPECT_EQ(m_view->verticalScroll(), 2100);
    EXPECT_TRUE(m_view->isFlashing());
}

TEST_F(DayViewTest, PersonalModeShowsTheDateAndPmsTheMonthEnd)
{
    m_view->setView(BoardMode::Personal, DateTime::fromFields(2026, 12, 25), 3, nullptr);
    EXPECT_EQ(m_view->rowCount(), 31);
    EXPECT_EQ(m_view->selectedRow(), 24);
    EXPECT_EQ(m_view->verticalScroll(), 630); // row 24 at 720 capped by the range 930 - 300
    m_view->setView(BoardMode::Personal, DateTime::fromFields(2026, 11, 3), 3, nullptr);
    EXPECT_EQ(m_view->verticalScroll(), 0);
    m_view->setView(BoardMode::Personal, DateTime::fromFields(2026, 10, 3), 3, nullptr, true);
    EXPECT_EQ(m_view->verticalScroll(), 630);
    // The same view again (a refresh) leaves the position where the user put it.
    m_view->setVerticalScroll(200);
    m_view->setView(BoardMode::Personal, DateTime::fromFields(2026, 10, 3), 3, nullptr);
    EXPECT_EQ(m_view->verticalScroll(), 200);
}

TEST(BoardWidgetTest, RulerFollowsTheViewAndTheColumnSlotHoldsTheColumn)
{
    BoardWidget board;
    board.resize(800, 400);
    BoardSettings s;
    s.viewport = 300;
    board.setOptions(s);
    board.setData(nullptr, {}, BoardMode::List, DateTime::fromFields(2026, 12, 16), -1, nullptr);
    auto *column = new QWidget;
    column->setFixedWidth(200);
    board.setMemberColumn(column);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    EXPECT_EQ(board.timeRuler()->scroll(), 300);
    EXPECT_EQ(column->parentWidget(), &board);
    // The ruler's hours stand over the view's.
    EXPECT_EQ(board.timeRuler()->x(), board.dayView()->x());
    EXPECT_EQ(board.dayView()->viewport()->mapTo(&board, QPoint(0, 0)).x(), 200);
    board.dayView()->setHorizontalScroll(350);
    EXPECT_EQ(board.timeRuler()->scroll(), 350);
    EXPECT_EQ(board.horizontalScroll(), 350);
}

TEST(BoardWidgetTest, ADateOfTheLoadedMonthOnlyPlacesAnew)
{
    TempDir dir;
    ScriptedPrompter prompter;
    PrompterGuard guard(prompter);
    CGroup group;
    ASSERT_TRUE(group.create(dir.file("sales.group"), "営業部", 0));
    ASSERT_GE(group.addMember("佐藤", "M0", "", false), 0);
    std::vector<ScheduleRecord> month { record("M0", 16, 9, 0, 10, 0, 0xFF),
        record("M0", 17, 9, 0, 10, 0, 0xFF) };

    BoardWidget board;
    board.setOptions(BoardSettings());
    board.setData(
        &group, MonthSchedules::of(month), BoardMode::List, DateTime::fromFields(2026, 12, 16), 0, nullptr);
    DayBoard &shown = board.dayView()->board();
    shown.selectByClick(475, 15);
    ASSERT_EQ(shown.list().selection(), 0);

    // Another day of the same month: the same items, placed anew.
    board.setData(
        &group, MonthSchedules::of(month), BoardMode::List, DateTime::fromFields(2026, 12, 17), 0, nullptr);
    EXPECT_EQ(shown.list().selection(), 0);
    EXPECT_FALSE(shown.list().item(0).visible);
    EXPECT_TRUE(shown.list().item(1).visible);

    // A refresh, or records that changed, load the month again.
    board.refresh();
    board.setData(
        &group, MonthSchedules::of(month), BoardMode::List, DateTime::fromFields(2026, 12, 17), 0, nullptr);
    EXPECT_EQ(shown.list().selection(), -1);
    shown.selectByClick(475, 15);
    month[1].content = "変更";
    board.setData(
        &group, MonthSchedules::of(month), BoardMode::List, DateTime::fromFields(2026, 12, 17), 0, nullptr);
    EXPECT_EQ(shown.list().selection(), -1);
    EXPECT_EQ(shown.list().item(1).record().content, "変更");

    // No group: nothing to show but the hint.
    board.setData(
        nullptr, MonthSchedules::of(month), BoardMode::List, DateTime::fromFields(2026, 12, 17), 0, nullptr);
    EXPECT_FALSE(shown.hasGroup());
    EXPECT_EQ(board.dayView()->rowCount(), 0);
}

TEST(TimeRulerTest, TwelveHourLabels)
{
    QStringList labels;
    for (int hour = 1; hour <= 23; ++hour)
        labels << TimeRuler::label(hour, true);
    EXPECT_EQ(labels.join(','), "1,2,3,4,5,6,7,8,9,10,11,12,1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(TimeRuler::label(13, false), "13");
    // Label d is centred on the line at d hours.
    EXPECT_EQ(TimeRuler::cell(8, 50), QRect(375, 0, 50, 20));
    EXPECT_EQ(TimeRuler::cell(8, 50).center().x() + 1, 400);
}

} // namespace
