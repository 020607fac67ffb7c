#include "board/editors/holiday_editor_form.h"

#include <gtest/gtest.h>

namespace {

TEST(HolidayEditorForm, AFileShowsOneDayALineInTheWidthsItIsWrittenIn)
{
    HolidayFile file;
    file.weekendsOff = true;
    file.yearly = { 505, 1103 };
    file.dated = { 20080320 };
    file.yearlyExclusions = { 101 };
    file.datedExclusions = { 20091124 };
    file.includes = { "共有/祝日.txt", "/srv/h.txt" };

    const HolidayEditorForm form = HolidayEditorForm::fromFile(file);
    EXPECT_EQ(form.yearly, "0505\n1103\n");
    EXPECT_EQ(form.dated, "20080320\n");
    EXPECT_EQ(form.yearlyExclusions, "0101\n");
    EXPECT_EQ(form.datedExclusions, "20091124\n");
    EXPECT_EQ(form.includes, "共有/祝日.txt\n/srv/h.txt\n");
    EXPECT_TRUE(form.weekendsOff);
    EXPECT_FALSE(form.builtInOff);
    EXPECT_EQ(form.toFile(), file);
}

struct DaysCase {
    const char *text;
    std::vector<int> yearly;
    std::vector<int> dated;
};

class HolidayEditorDays : public testing::TestWithParam<DaysCase> { };

TEST_P(HolidayEditorDays, ReadLikeLinesOfTheFile)
{
    std::vector<int> yearly;
    std::vector<int> dated;
    HolidayEditorForm::readDays(GetParam().text, yearly, dated);
    EXPECT_EQ(yearly, GetParam().yearly);
    EXPECT_EQ(dated, GetParam().dated);
}

INSTANTIATE_TEST_SUITE_P(Table, HolidayEditorDays,
    testing::Values(DaysCase { "", {}, {} }, DaysCase { "0505", { 505 }, {} },
        DaysCase { "0505\r\n0101\r\n", { 505, 101 }, {} },
        // Blank lines and words are not days; they must not become 0000.
        DaysCase { "\n  \nabc\n0505\n", { 505 }, {} },
        // Spaces around an entry do not change its kind or its fields.
        DaysCase { "  0505  \n", { 505 }, {} }, DaysCase { "20080114", {}, { 20080114 } },
        // Short entries are yearly and long ones dated whichever box they are in.
        DaysCase { "1123\n20080320", { 1123 }, { 20080320 } },
        // Lenient fields, as in the file: the leading digits of each slice.
        DaysCase { "5x05", { 500 + 5 }, {} }, DaysCase { "2008031", {}, { 20080301 } },
        // A comment or a switch typed into a list is not a day of it.
        DaysCase { "#0505\n-0505\n-weekend\n@x.txt\n", {}, {} }));

TEST(HolidayEditorForm, IncludesKeepTheirLinesWithoutBlanksOrLineEnds)
{
    HolidayEditorForm form;
    form.includes = "a.txt\r\n\n  \n  b c.txt  \n";
    EXPECT_EQ(form.toFile().includes, (std::vector<std::string> { "a.txt", "b c.txt" }));
}

TEST(HolidayEditorForm, WhatTheEditorWritesReadsBackAsTheSameForm)
{
    HolidayEditorForm form;
    form.yearly = "0505\n";
    form.yearlyExclusions = "0505\n";
    form.dated = "20080320\n";
    form.includes = "more.txt\n";
    form.builtInOff = true;
    const HolidayFile written = form.toFile();
    EXPECT_EQ(HolidayFile::parse(written.formatted()), written);
    EXPECT_EQ(HolidayEditorForm::fromFile(HolidayFile::parse(written.formatted())), form);
}

} // namespace
