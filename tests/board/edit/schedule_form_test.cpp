/*
 * Tests ScheduleForm, the editor model for one schedule record. Each test builds a form from a
 * record on a fixed day through recordAt, drives presets or setters, and checks the record the
 * form holds. Presets and clock edits change only the times, while setDate moves both ends to
 * another day. finish orders the ends and stamps the update time. The member, tentative, withheld
 * and protection setters each touch their own bits of kindAndFlags, and static helpers parse and
 * format the custom-time string, pick a starting colour and build the texts shown to the user.
 */
#include "board/edit/schedule_form.h"

#include <gtest/gtest.h>

namespace {

using Error = ScheduleForm::Error;
using Mode = ScheduleForm::Mode;

// Both ends fall on the same day, so each test can read start and end purely as times; flags goes
// straight into kindAndFlags and the member is always M001.
ScheduleRecord recordAt(int startHour, int startMinute, int endHour, int endMinute, uint32_t flags = 0)
{
    ScheduleRecord r;
    r.memberCode = "M001";
    r.kindAndFlags = flags;
    r.start = DateTime::fromFields(2026, 12, 12, startHour, startMinute);
    r.end = DateTime::fromFields(2026, 12, 12, endHour, endMinute);
    return r;
}

TEST(ScheduleFormTest, PresetsSetTimesOnTheWorkingDate)
{
    struct Row {
        int preset;
        std::string customTime;
        bool changed;
        int startHour, startMinute, endHour, endMinute;
    };
    const std::string defaults(ScheduleForm::kDefaultCustomTime);
    // Each row gives a preset, a custom-time string, the expected return of applyPreset and the
    // times afterwards; every form starts at 10:00–11:00, so a row that keeps those times with
    // changed false shows the preset did nothing.
    const Row rows[] = {
        { ScheduleForm::Specified, defaults, false, 10, 0, 11, 0 },
        { ScheduleForm::AllDay, defaults, true, 0, 0, 23, 59 },
        { ScheduleForm::WorkingHours, defaults, true, 9, 0, 17, 30 },
        { ScheduleForm::Morning, defaults, true, 9, 0, 12, 0 },
        { ScheduleForm::Afternoon, defaults, true, 13, 0, 17, 30 },
        { ScheduleForm::Evening, defaults, true, 19, 0, 23, 0 },
        { ScheduleForm::Customise, defaults, false, 10, 0, 11, 0 },
        { ScheduleForm::Morning, "00000000081511450000000000000000", true, 8, 15, 11, 45 },
        // A damaged setting falls back to the defaults.
        { ScheduleForm::Evening, "0900x730", true, 19, 0, 23, 0 },
        // Minutes past 59 are accepted by the customisation dialog: the
        // last minute of that hour.
        { ScheduleForm::WorkingHours, "09751030000000000000000000000000", true, 9, 59, 10, 30 },
    };
    // The custom string is eight four-digit HHMM fields, as the parse and format checks below
    // show; Morning reads the third and fourth, so 0815 and 1145 give 8:15–11:45, while 0975 in
    // the WorkingHours row is held at 9:59.
    for (const Row &row : rows) {
        ScheduleForm form(Mode::New, recordAt(10, 0, 11, 0));
        EXPECT_EQ(form.applyPreset(row.preset, row.customTime), row.changed) << row.preset;
        EXPECT_EQ(form.record().start, DateTime::fromFields(2026, 12, 12, row.startHour, row.startMinute))
            << row.preset << " " << row.customTime;
        EXPECT_EQ(form.record().end, DateTime::fromFields(2026, 12, 12, row.endHour, row.endMinute))
            << row.preset << " " << row.customTime;
    }
}

TEST(ScheduleFormTest, ClockReturnsPresetToSpecifiedAndCalendarKeepsTimes)
{
    ScheduleForm form(Mode::New, recordAt(10, 0, 11, 0));
    form.applyPreset(ScheduleForm::Morning, ScheduleForm::kDefaultCustomTime);
    EXPECT_EQ(form.preset(), ScheduleForm::Morning);
    // Editing a clock field drops the preset back to Specified, so the form no longer reports
    // Morning for times the user changed.
    form.setEndTime(12, 30);
    EXPECT_EQ(form.preset(), ScheduleForm::Specified);
    // setDate moves both ends to the new day and keeps their times: 9:00 from Morning and the
    // 12:30 set by hand.
    form.setDate(2027, 1, 31);
    EXPECT_EQ(form.record().start, DateTime::fromFields(2027, 1, 31, 9, 0));
    EXPECT_EQ(form.record().end, DateTime::fromFields(2027, 1, 31, 12, 30));
}

TEST(ScheduleFormTest, CustomTimeValuesAreTimesOfDay)
{
    struct Row {
        ScheduleForm::CustomTimes values;
        bool valid;
    };
    // The rows accept values from 0 to 2359, including 975 whose minutes exceed 59, and reject
    // 2400, 2360 and a negative value in the last of the eight slots.
    const Row rows[] = {
        { { 900, 1730, 900, 1200, 1300, 1730, 1900, 2300 }, true },
        { { 0, 2359, 0, 0, 0, 0, 0, 0 }, true },
        { { 975, 1000, 0, 0, 0, 0, 0, 0 }, true },
        { { 2400, 1000, 0, 0, 0, 0, 0, 0 }, false },
        { { 900, 1000, 0, 0, 0, 0, 0, -1 }, false },
        { { 900, 2360, 0, 0, 0, 0, 0, 0 }, false },
    };
    for (const Row &row : rows)
        EXPECT_EQ(ScheduleForm::customTimesValid(row.values), row.valid)
            << row.values[0] << " " << row.values[1];

    // Parsing the default string and formatting it back must round-trip; formatting pads each
    // value to four digits, so 5 becomes 0005.
    const auto values = ScheduleForm::parseCustomTime(ScheduleForm::kDefaultCustomTime);
    EXPECT_EQ(values, (ScheduleForm::CustomTimes { 900, 1730, 900, 1200, 1300, 1730, 1900, 2300 }));
    EXPECT_EQ(ScheduleForm::formatCustomTime(values), ScheduleForm::kDefaultCustomTime);
    EXPECT_EQ(
        ScheduleForm::formatCustomTime({ 5, 975, 0, 0, 0, 0, 0, 2359 }), "00050975000000000000000000002359");
}

TEST(ScheduleFormTest, FinishOrdersTheEndsAndRefusesZeroLength)
{
    struct Row {
        int startHour, startMinute, endHour, endMinute;
        Error error;
        int savedStartHour, savedEndHour;
    };
    // The second row has its ends reversed: finish swaps them and saves 9:00–18:00 instead of
    // refusing, while equal ends give ZeroLength and leave the times as they were.
    const Row rows[] = {
        { 9, 0, 18, 0, Error::None, 9, 18 },
        { 18, 0, 9, 0, Error::None, 9, 18 },
        { 10, 0, 10, 0, Error::ZeroLength, 10, 10 },
    };
    const DateTime now = DateTime::fromFields(2026, 12, 1, 8, 0);
    for (const Row &row : rows) {
        ScheduleForm form(Mode::New, recordAt(row.startHour, row.startMinute, row.endHour, row.endMinute));
        EXPECT_EQ(form.finish(now), row.error) << row.startHour;
        EXPECT_EQ(form.record().start, DateTime::fromFields(2026, 12, 12, row.savedStartHour, 0));
        EXPECT_EQ(form.record().end, DateTime::fromFields(2026, 12, 12, row.savedEndHour, 0));
        // The update stamp is written only when finish succeeds.
        EXPECT_EQ(form.record().updated == now, row.error == Error::None);
    }
    ScheduleRecord broken = recordAt(9, 0, 10, 0);
    // With one end invalid, finish reports InvalidTime rather than ordering or measuring the ends.
    broken.end = DateTime::invalid();
    ScheduleForm form(Mode::New, broken);
    EXPECT_EQ(form.finish(now), Error::InvalidTime);
}

TEST(ScheduleFormTest, ChangeOfMemberClearsTentativeAndConfirmedMarks)
{
    struct Row {
        uint32_t flags;
        const char *member;
        uint32_t after;
    };
    // Moving to another member clears 0x1000, 0x2000 and 0x0200 but keeps 0x0400, 0x0100 and the
    // low kind byte; naming the current member changes no bit.
    const Row rows[] = {
        { 0x1200, "M002", 0x0000 }, { 0x2000, "M002", 0x0000 }, { 0x0200, "M002", 0x0000 },
        { 0x0500, "M002", 0x0500 }, // content withheld and protected stay
        { 0x1201, "M002", 0x0001 }, // the kind byte stays
        { 0x1200, "M001", 0x1200 }, // the same member: nothing changes
    };
    for (const Row &row : rows) {
        ScheduleForm form(Mode::Change, recordAt(9, 0, 10, 0, row.flags), 3);
        form.changeMember(row.member);
        EXPECT_EQ(form.record().kindAndFlags, row.after) << std::hex << row.flags << " " << row.member;
        EXPECT_EQ(form.memberCode(), row.member);
    }
    // A tentative-only new member marks it again.
    ScheduleForm form(Mode::Change, recordAt(9, 0, 10, 0, 0x2000), 3);
    form.changeMember("M009");
    // setTentative sets 0x1000 together with 0x0200, so the mark can be set again after the member
    // change cleared it.
    form.setTentative(true);
    EXPECT_EQ(form.record().kindAndFlags, 0x1200u);
}

TEST(ScheduleFormTest, TentativeAndWithheldFlags)
{
    // Each step checks the whole flag word: texts withheld is 0x0200, content withheld 0x0400, and
    // tentative adds 0x1000; while the tentative mark is on, 0x0200 belongs to it, so
    // textsWithheld reads false and setTextsWithheld(false) leaves the bit.
    ScheduleForm form(Mode::New, recordAt(9, 0, 10, 0));
    form.setTextsWithheld(true);
    EXPECT_EQ(form.record().kindAndFlags, 0x0200u);
    EXPECT_TRUE(form.textsWithheld());
    form.setContentWithheld(true);
    EXPECT_EQ(form.record().kindAndFlags, 0x0600u);
    form.setTentative(true);
    EXPECT_EQ(form.record().kindAndFlags, 0x1600u);
    EXPECT_FALSE(form.textsWithheld());
    form.setTextsWithheld(false); // part of the tentative mark: left alone
    EXPECT_EQ(form.record().kindAndFlags, 0x1600u);
    // Clearing tentative removes both 0x1000 and 0x0200, leaving only the content-withheld bit.
    form.setTentative(false);
    EXPECT_EQ(form.record().kindAndFlags, 0x0400u);
    form.setContentWithheld(false);
    EXPECT_EQ(form.record().kindAndFlags, 0u);
}

TEST(ScheduleFormTest, ProtectionFlagFollowsTheText)
{
    ScheduleForm form(Mode::Change, recordAt(9, 0, 10, 0, 0x1200), 0);
    // Any non-empty protection text sets 0x0100; an empty one clears the bit and the stored text.
    form.setProtection("key");
    EXPECT_EQ(form.record().kindAndFlags, 0x1300u);
    form.setProtection({});
    EXPECT_EQ(form.record().kindAndFlags, 0x1200u);
    EXPECT_TRUE(form.record().protection.empty());
}

TEST(ScheduleFormTest, ColourOfANewSchedule)
{
    struct Row {
        bool random;
        int rand;
        uint32_t colour;
    };
    // With random off the default colour comes back whatever rand holds; rand 0 gives a = 0 and so
    // black.
    const Row rows[] = {
        { false, 12345, ScheduleForm::kDefaultColour },
        { true, 0, 0x000000 },
        // a = 32767 * 64 / 32767 = 64: every channel masks to 0.
        { true, 32767, 0x000000 },
        // a = 63: white.
        { true, 32766, 0xFFFFFF },
        // a = 16 + 8 + 3 = 27 (rand 13824): red 85, green 170, blue 255.
        { true, 13824, 0xFFAA55 },
    };
    for (const Row &row : rows)
        EXPECT_EQ(ScheduleForm::initialColour(row.random, row.rand, ScheduleForm::kDefaultColour), row.colour)
            << row.rand;
    EXPECT_EQ(ScheduleForm::kDefaultColour, 0x0080FF00u);
}

TEST(ScheduleFormTest, TextsShownToTheUser)
{
    // A start of 9:05 checks that timeText writes the hour without a leading zero but pads the
    // minutes; an invalid time gives an empty string.
    const ScheduleRecord r = recordAt(9, 5, 10, 0);
    EXPECT_EQ(ScheduleForm::longDate(r.start), "2026年12月12日(土)");
    EXPECT_EQ(ScheduleForm::timeText(r.start), "9:05");
    EXPECT_EQ(ScheduleForm::timeText(DateTime::invalid()), "");
    EXPECT_EQ(ScheduleForm::confirmRegisterText(r.start, "山田"),
        "スケジュールを登録します。よろしいですか？\r\n\r\n　日付： 2026年12月12日(土)\r\n　対象： 山田");
    ScheduleRecord d = r;
    d.content = "会議";
    d.remarks = "資料";
    // The delete text wraps the date and target lines with content before and remarks after, every
    // line separated by CRLF.
    EXPECT_EQ(ScheduleForm::confirmDeleteText(d, "山田"),
        "以下のスケジュールを削除します。よろしいですか？\r\n\r\n　内容： 会議\r\n"
        "　日付： 2026年12月12日(土)\r\n　対象： 山田\r\n　備考： 資料");
}

} // namespace
