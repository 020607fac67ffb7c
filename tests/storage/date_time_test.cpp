/*
 * Checks DateTime against OLE date values, where the integer part counts days from value 0 and the
 * fraction is the time of day. The fraction adds time forwards even for negative day numbers. The
 * file also covers validation of calendar fields, arithmetic that crosses value 0, and the
 * Japanese date and time formats.
 */
#include "storage/date_time.h"

#include <gtest/gtest.h>

namespace {

struct OleCase {
    double ole;
    // The last field is the weekday counted from 0 for Sunday, as the cases for 0.0 and 1.0 show
    // with 6 and 0.
    DateTime::Fields fields;
};

// Stored values and the calendar fields every installation reads from them.
const OleCase kOleCases[] = {
    { 0.0, { 1899, 12, 30, 0, 0, 0, 6 } },
    { 1.0, { 1899, 12, 31, 0, 0, 0, 0 } },
    { -1.25, { 1899, 12, 29, 6, 0, 0, 5 } }, // negative day, time still forwards
    { -1.0, { 1899, 12, 29, 0, 0, 0, 5 } },
    { 2.5, { 1900, 1, 1, 12, 0, 0, 1 } },
    { 46204.0, { 2026, 7, 1, 0, 0, 0, 3 } },
    { 46204.0 + 10.0 / 24, { 2026, 7, 1, 10, 0, 0, 3 } },
    // 0.4 s short of 10:00 rounds up to 10:00:00.
    { 46204.0 + 10.0 / 24 - 0.4 / 86400.0, { 2026, 7, 1, 10, 0, 0, 3 } },
    // 23:59:59.6 rounds into the next day.
    { 46204.0 + (86399.6 / 86400.0), { 2026, 7, 2, 0, 0, 0, 4 } },
};

TEST(DateTime, OleDateToFields)
{
    for (const auto &c : kOleCases) {
        SCOPED_TRACE(c.ole);
        // fields() is empty for null or out-of-range values, so ASSERT_TRUE guards the dereference
        // below.
        const auto f = DateTime::fromOleDate(c.ole).fields();
        ASSERT_TRUE(f);
        EXPECT_EQ(*f, c.fields);
    }
}

TEST(DateTime, FieldsToOleDate)
{
    EXPECT_DOUBLE_EQ(DateTime::fromFields(2026, 7, 1, 10, 0, 0).oleDate(), 46204.0 + 10.0 / 24);
    // Before 1899-12-30 the time of day is subtracted from the day number.
    EXPECT_DOUBLE_EQ(DateTime::fromFields(1899, 12, 29, 6, 0, 0).oleDate(), -1.25);
    EXPECT_DOUBLE_EQ(DateTime::fromFields(1899, 12, 30).oleDate(), 0.0);
}

TEST(DateTime, OutOfRangeFieldsAreInvalid)
{
    // Each row breaks one field: February 29th in a non-leap year, month 13, month 0, a two-digit
    // year, hour 24, minute 60 and day 0.
    const int bad[][6] = { { 2026, 2, 29, 0, 0, 0 }, { 2026, 13, 1, 0, 0, 0 }, { 2026, 0, 1, 0, 0, 0 },
        { 99, 1, 1, 0, 0, 0 }, { 2026, 1, 1, 24, 0, 0 }, { 2026, 1, 1, 0, 60, 0 }, { 2026, 1, 0, 0, 0, 0 } };
    for (const auto &b : bad)
        EXPECT_EQ(
            DateTime::fromFields(b[0], b[1], b[2], b[3], b[4], b[5]).status(), DateTime::Status::Invalid);
    // 2024 is a leap year, so its February 29th is valid, unlike the first row.
    EXPECT_TRUE(DateTime::fromFields(2024, 2, 29).isValid());
    EXPECT_FALSE(DateTime::null().fields());
    // 1e12 days is far beyond any year the fields can hold, so no fields are returned.
    EXPECT_FALSE(DateTime::fromOleDate(1e12).fields());
}

TEST(DateTime, ArithmeticCrossesTheEpochTurn)
{
    const DateTime start = DateTime::fromFields(1899, 12, 29, 23, 0, 0);
    // 23:00 plus two hours crosses value 0, where the time part switches from being subtracted to
    // being added; the result must still be 01:00 on the next day.
    const auto f = start.addSeconds(2 * 3600).fields();
    ASSERT_TRUE(f);
    EXPECT_EQ(*f, (DateTime::Fields { 1899, 12, 30, 1, 0, 0, 6 }));
    EXPECT_TRUE(start < start.addSeconds(1));
    // Going back one day from March 1 in a non-leap year must give February 28.
    EXPECT_EQ(DateTime::fromFields(2026, 3, 1).addDays(-1), DateTime::fromFields(2026, 2, 28));
}

TEST(DateTime, Formats)
{
    const DateTime d = DateTime::fromFields(2026, 7, 1, 9, 5, 0);
    EXPECT_EQ(d.formatLongDate(), "2026年7月1日");
    EXPECT_EQ(d.formatShortDateWithWeekday(), "7月1日(水)");
    EXPECT_EQ(d.formatTime(), "9:05");
    // An invalid DateTime formats its time as an empty string.
    EXPECT_EQ(DateTime::invalid().formatTime(), "");
}

} // namespace
