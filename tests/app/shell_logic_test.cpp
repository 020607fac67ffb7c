/*
 * Tests the window shell's plain helpers: tab order, tab captions, the refresh counter, status
 * message ids, date stepping, the file-name message, the cascade line, window placement and font
 * substitution. Each takes plain values or Settings and returns a value or updates the Settings,
 * so the cases read as inputs and expected outputs.
 */
#include "app/settings.h"
#include "app/shell_logic.h"
#include "res/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellLogic, TabsWrapAndCaptionsFillIn)
{
    EXPECT_EQ(shell::nextTab(0, 2), 1);
    EXPECT_EQ(shell::nextTab(1, 2), 0); // the last tab returns to the first
    EXPECT_EQ(shell::nextTab(2, 4), 3);
    // An empty caption text gives the three default captions; tab-separated fields replace them,
    // and an empty field keeps its default.
    EXPECT_EQ(
        shell::captions(""), (std::vector<std::string> { "線表（一覧）", "線表（個人別）", "メンバー" }));
    EXPECT_EQ(
        shell::captions("予定\t\t部屋"), (std::vector<std::string> { "予定", "線表（個人別）", "部屋" }));
}

TEST(ShellLogic, RefreshCounter)
{
    // Each case ticks a fresh counter with one interval and auto-refresh flag, then counts the
    // refreshes and reads the minutes left on it.
    const struct {
        int interval;
        bool autoRefresh;
        int ticks;
        int refreshes;
        int minutesAfter;
    } cases[] = {
        { 15, false, 15, 0, 0 }, // the counter restarts, nothing is refreshed
        { 15, false, 16, 0, 1 },
        { 15, true, 45, 3, 0 },
        { 1, true, 5, 5, 0 },
        { 0, true, 10, 0, 0 }, // no interval: nothing happens
        { -3, true, 10, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << "/" << c.autoRefresh << "/" << c.ticks);
        shell::RefreshCounter counter;
        int refreshes = 0;
        // With interval 15 the counter returns to 0 every 15 ticks, refreshing only when the flag
        // is on. So 45 ticks with the flag give 3 refreshes, and 16 ticks without it leave 1
        // minute.
        for (int i = 0; i < c.ticks; ++i)
            refreshes += counter.tick(c.interval, c.autoRefresh);
        EXPECT_EQ(refreshes, c.refreshes);
        EXPECT_EQ(counter.minutes(), c.minutesAfter);
    }
}

TEST(ShellLogic, StatusTextsAndNavigation)
{
    // The results are message ids; in personal mode, setting the first flag selects another id.
    EXPECT_EQ(shell::statusMessage(DisplayMode::List, false, false), 57349);
    EXPECT_EQ(shell::statusMessage(DisplayMode::Personal, false, false), 57350);
    EXPECT_EQ(shell::statusMessage(DisplayMode::Personal, true, false), 57359);
    EXPECT_EQ(shell::statusMessage(DisplayMode::Calendar, false, false), 57420);
    EXPECT_EQ(shell::statusMessage(DisplayMode::TabAdvertisement, false, false), 57439);

    const DateTime jan31 = DateTime::fromFields(2026, 1, 31);
    // List mode steps one day. Personal mode steps one month, and 31 January goes to 28 February,
    // the last day of that month.
    EXPECT_EQ(shell::step(DisplayMode::List, jan31, 1), DateTime::fromFields(2026, 2, 1));
    EXPECT_EQ(shell::step(DisplayMode::Personal, jan31, 1), DateTime::fromFields(2026, 2, 28));
    EXPECT_EQ(shell::step(DisplayMode::Personal, jan31, -1), DateTime::fromFields(2025, 12, 31));
    const DateTime now = DateTime::fromFields(2026, 12, 12, 17, 30);
    // Unflagged, todayKey gives today's date without the time; flagged, it gives 30 January here,
    // the day before the shown date.
    EXPECT_EQ(shell::todayKey(jan31, now, false), DateTime::fromFields(2026, 12, 12));
    EXPECT_EQ(shell::todayKey(jan31, now, true), DateTime::fromFields(2026, 1, 30));
}

TEST(ShellLogic, FileNameCheckAndCascadeLine)
{
    bool asks = true;
    // asks is an out value: false with no group open, and true when the message offers to copy the
    // group's path.
    EXPECT_EQ(shell::fileNameCheck("/opt/plannora/schedule", "", asks),
        "現在起動しているプログラムのパスは、以下の通りです。\r\n/opt/plannora/schedule\r\n"
        "現在グループファイルは開かれていません。");
    EXPECT_FALSE(asks);
    const std::string withGroup = shell::fileNameCheck("/p/schedule", "/share/営業.group", asks);
    EXPECT_TRUE(asks);
    EXPECT_EQ(withGroup,
        "現在起動しているプログラムのパスは、以下の通りです。\r\n/p/schedule\r\n"
        "現在開いているグループファイルのフルパスは\r\n/share/営業.group\r\nです。"
        "このファイル名をクリップボードにコピーしますか？");
    // Fields are joined by tabs and the date is written as YYYYMMDD.
    EXPECT_EQ(shell::cascadeLine("/share/rooms.group", DateTime::fromFields(2026, 7, 5)),
        "/share/rooms.group\t20260705\t.CASCADE");
}

TEST(ShellLogic, WindowPlacement)
{
    Settings s;
    // With no stored placement, the window opens 100 pixels in from each edge of the desktop.
    EXPECT_EQ(shell::initialWindowRect(s, { 0, 0, 1920, 1080 }), (shell::Rect { 100, 100, 1820, 980 }));
    // With the second flag set, window becomes 2 and the rectangle is not stored, so wndRight
    // stays 0.
    shell::storeWindowPlacement(s, { 10, 20, 810, 620 }, false, true);
    EXPECT_EQ(s.window, 2);
    EXPECT_EQ(s.wndRight, 0); // a maximized window keeps its last normal rectangle
    // With neither flag set, the rectangle is stored and used for the next start.
    shell::storeWindowPlacement(s, { 10, 20, 810, 620 }, false, false);
    EXPECT_EQ(s.window, 0);
    EXPECT_EQ(shell::initialWindowRect(s, { 0, 0, 1920, 1080 }), (shell::Rect { 10, 20, 810, 620 }));
    // With the first flag set, window becomes 1 and the stored rectangle is kept, so wndRight
    // stays 810.
    shell::storeWindowPlacement(s, { 0, 0, 5, 5 }, true, false);
    EXPECT_EQ(s.window, 1);
    EXPECT_EQ(s.wndRight, 810);

    // A stored window larger than the desktop opens at the desktop's size.
    s.wndLeft = -32767;
    s.wndTop = -32767;
    s.wndRight = 32767;
    s.wndBottom = 32767;
    // The left and top are kept and the size becomes the desktop's: -32767 + 1920 is -30847, and
    // -32767 + 1080 is -31687.
    EXPECT_EQ(
        shell::initialWindowRect(s, { 0, 0, 1920, 1080 }), (shell::Rect { -32767, -32767, -30847, -31687 }));
}

TEST(ShellLogic, FontFaces)
{
    const std::vector<std::string> installed = { "IPAPGothic", "DejaVu Sans" };
    // A Windows face name maps to an IPA face, and IPAGothic is returned though it is not in the
    // installed list; an installed face is kept as it is.
    EXPECT_EQ(shell::fontFace("ＭＳ Ｐゴシック", installed), "IPAPGothic");
    EXPECT_EQ(shell::fontFace("ＭＳ ゴシック", installed), "IPAGothic");
    EXPECT_EQ(shell::fontFace("DejaVu Sans", installed), "DejaVu Sans");
    EXPECT_EQ(shell::fontFace("ＭＳ Ｐゴシック", { "ＭＳ Ｐゴシック" }), "ＭＳ Ｐゴシック");
}

} // namespace
