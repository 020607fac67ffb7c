/*
 * Checks the pure rules behind the options sheet: value ranges, the HTML file name, the day's time
 * range with its stored 24:00 end, and outcomeOf. outcomeOf compares the settings before and after
 * OK and reports which follow-up actions the change calls for.
 */
#include "app/options/options_rules.h"
#include "app/settings.h"

#include <gtest/gtest.h>

namespace {

using namespace optionsrules;

TEST(OptionsRules, IntervalFiveToAHundred)
{
    const struct {
        int minutes;
        bool accepted;
    } cases[] = { { 3, false }, { 4, false }, { 5, true }, { 100, true }, { 101, false }, { -5, false } };
    for (const auto &c : cases)
        EXPECT_EQ(inRange(c.minutes, kMinInterval, kMaxInterval), c.accepted) << c.minutes;
}

TEST(OptionsRules, HtmlFileNameEndsInHtmOrHtmlAndIsLongerThanTheExtension)
{
    const struct {
        const char *name;
        bool defaultFolder;
        bool accepted;
    } cases[] = {
        { "/home/a/list.HTM", false, true }, { "/home/a/list.html", false, true },
        { "/home/a/一覧.Html", false, true }, { "/home/a/list.txt", false, false }, { ".htm", false, false },
        { "a.htm", false, true }, { ".html", false, true }, // five characters
        { "", false, false }, { "list.txt", true, true }, // not examined
    };
    for (const auto &c : cases)
        EXPECT_EQ(htmlFileNameValid(c.name, c.defaultFolder), c.accepted) << c.name;
}

TEST(OptionsRules, TimeRangeUpTo2359)
{
    EXPECT_TRUE(timeRangeValid(0, 0, 23, 59));
    EXPECT_FALSE(timeRangeValid(0, 0, 24, 0));
    EXPECT_FALSE(timeRangeValid(8, 60, 18, 0));
    EXPECT_FALSE(timeRangeValid(-1, 0, 18, 0));
    // The stored end of the day is shown as 23:59 and kept when left so.
    int hour = 24, minute = 0;
    // shownCloseTime turns a stored 24:00 into 23:59 for display.
    shownCloseTime(hour, minute);
    EXPECT_EQ(hour * 100 + minute, 2359);
    // Given the old stored 24:00, an untouched 23:59 goes back to 24:00.
    storedCloseTime(hour, minute, 24, 0);
    EXPECT_EQ(hour * 100 + minute, 2400);
    hour = 23, minute = 59;
    storedCloseTime(hour, minute, 18, 0); // chosen by the user
    EXPECT_EQ(hour * 100 + minute, 2359);
}

TEST(OptionsRules, WhatAChangeSetsGoing)
{
    Settings before;
    before.group = "/share/sales.group";
    before.typicalFile = "/opt/plannora/Typicals.dat";
    // The third argument is "open now" and the fourth says the group has its own typical file;
    // with no change, no action results.
    EXPECT_EQ(outcomeOf(before, before, true, false), Outcome {}); // "open now" without a new name

    Settings after = before;
    after.group = "/share/dev.group";
    EXPECT_TRUE(outcomeOf(before, after, true, false).openGroup);
    EXPECT_FALSE(outcomeOf(before, after, false, false).openGroup);

    after = before;
    after.typicalFile = "/share/common.dat";
    EXPECT_TRUE(outcomeOf(before, after, false, false).askTypicals);
    EXPECT_FALSE(outcomeOf(before, after, false, true).askTypicals); // the group has its own

    after = before;
    after.rowHeight = 40;
    // A new row height calls for a new layout, but only a changed open hour scrolls to it.
    EXPECT_TRUE(outcomeOf(before, after, false, false).relayout);
    EXPECT_FALSE(outcomeOf(before, after, false, false).scrollToOpen);
    after.openHour = 7;
    EXPECT_TRUE(outcomeOf(before, after, false, false).scrollToOpen);
    after = before;
    after.typeFile = "/share/colours.type";
    EXPECT_TRUE(outcomeOf(before, after, false, false).reloadTypes);
}

} // namespace
