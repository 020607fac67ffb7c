/*
 * Tests ScheduleRegistration, which writes schedule changes into a group's per-month files as
 * appended records: an add, a modify targeting an earlier index, or a delete. Each test gets a
 * fresh group in a temporary folder with two members, and a scripted prompter that records every
 * message instead of showing it; records() reloads a month file to inspect what was appended. seed
 * adds a record through a new registration and keeps the returned index, which later change and
 * remove calls point at. Failure cases check both the returned code and that only the expected
 * prompt was raised.
 */
#include "board/board_fixtures.h"
#include "board/edit/schedule_registration.h"
#include "group/c_group.h"
#include "platform/deny_write_file.h"
#include "platform/prompter.h"
#include "res/strings.h"
#include "storage/schedule_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

class ScheduleRegistrationTest : public ::testing::Test {
protected:
    // The second member is added with the last argument true, and the overlap test uses that
    // member; the prompter is cleared so tests count only prompts from their own calls.
    void SetUp() override
    {
        ASSERT_TRUE(m_group.create(m_dir.file("sales.group"), "営業部", 0));
        ASSERT_EQ(m_group.addMember("佐藤", "sato", "", false), 0);
        ASSERT_EQ(m_group.addMember("会議室A", "roomA", "", true), 1);
        m_group.leaveEditMode();
        m_prompter.clear();
    }

    ScheduleRegistration registration()
    {
        // Each call builds a new registration over the shared group; the lambda supplies the
        // registrant written on records it appends, as the remove test shows with 山田 replacing the
        // seeded 鈴木.
        return ScheduleRegistration({ &m_group, nullptr, [] { return std::string("山田"); } });
    }

    std::string monthPath(int year, int month) const
    {
        return ScheduleFile::monthPath(m_group.path(), year, month);
    }

    std::vector<ScheduleRecord> records(int year = 2026, int month = 12) const
    {
        ScheduleFile file;
        file.setPath(monthPath(year, month));
        file.load();
        std::vector<ScheduleRecord> out;
        for (int i = 0; i < file.recordCount(); ++i)
            out.push_back(file.record(i));
        return out;
    }

    ScheduleRecord seed(const std::string &member, int day, int h1, int h2)
    {
        ScheduleRecord r = boardRecord(member, day, h1, 0, h2, 0);
        r.registrant = "鈴木";
        // add returns the record's index in its month file, and change and remove use that index
        // as their target.
        r.index = registration().add(r);
        EXPECT_GE(r.index, 0);
        return r;
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    CGroup m_group;
};

TEST_F(ScheduleRegistrationTest, NewScheduleGoesToTheMonthOfItsStart)
{
    // The record starts in the month after the fixture's usual one, so only that month's file is
    // written and the usual month stays empty.
    ScheduleRecord r = boardRecord("sato", 5, 9, 0, 10, 0, 0x1200, "出張", 0x00FF0000, 2027, 1);
    r.registrant = "山田";
    EXPECT_EQ(registration().add(r), 0);
    EXPECT_TRUE(records(2026, 12).empty());
    const auto january = records(2027, 1);
    ASSERT_EQ(january.size(), 1u);
    EXPECT_TRUE(january[0].isAdd());
    EXPECT_EQ(january[0].flags(), 0x1200u);
    EXPECT_EQ(january[0].content, "出張");
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(ScheduleRegistrationTest, ChangeInTheSameMonthIsOneModify)
{
    const ScheduleRecord original = seed("sato", 10, 9, 10);
    ScheduleRecord changed = original;
    changed.content = "打合せ";
    bool movedOut = true;
    // Within one month change appends a modify at index 1 targeting the seeded record at 0, and
    // reports no move out.
    EXPECT_EQ(registration().change(original, changed, &movedOut), 1);
    EXPECT_FALSE(movedOut);
    const auto december = records();
    ASSERT_EQ(december.size(), 2u);
    EXPECT_TRUE(december[1].isModify());
    EXPECT_EQ(december[1].target, 0);
    EXPECT_EQ(december[1].content, "打合せ");
}

TEST_F(ScheduleRegistrationTest, ChangeIntoAnotherMonthAddsThereAndDeletesHere)
{
    const ScheduleRecord original = seed("sato", 10, 9, 10);
    ScheduleRecord changed = original;
    changed.start = DateTime::fromFields(2027, 1, 8, 9, 0);
    changed.end = DateTime::fromFields(2027, 1, 8, 10, 0);
    bool movedOut = false;
    // Moving months adds the record to the new month at index 0, returned as the result, and
    // appends a delete of index 0 to the old month.
    EXPECT_EQ(registration().change(original, changed, &movedOut), 0);
    EXPECT_TRUE(movedOut);
    const auto january = records(2027, 1);
    ASSERT_EQ(january.size(), 1u);
    EXPECT_TRUE(january[0].isAdd());
    const auto december = records();
    ASSERT_EQ(december.size(), 2u);
    EXPECT_TRUE(december[1].isDelete());
    EXPECT_EQ(december[1].target, 0);
}

TEST_F(ScheduleRegistrationTest, AMoveWhoseOldMonthIsHeldSaysWhereTheScheduleNowLives)
{
    const ScheduleRecord original = seed("sato", 10, 9, 10);
    ScheduleRecord changed = original;
    changed.start = DateTime::fromFields(2027, 1, 8, 9, 0);
    changed.end = DateTime::fromFields(2027, 1, 8, 10, 0);
    // Another copy holds December while the change is written.
    DenyWriteFile held;
    // Holding the old month open makes the delete fail after the add succeeds; change still
    // returns the new index and sets movedOut, and a Stop prompt names both files.
    ASSERT_EQ(held.open(monthPath(2026, 12)), FileOpenResult::Ok);
    m_prompter.clear();
    bool movedOut = false;
    EXPECT_EQ(registration().change(original, changed, &movedOut), 0);
    EXPECT_TRUE(movedOut);
    held.close();
    EXPECT_EQ(records(2027, 1).size(), 1u);
    EXPECT_EQ(records().size(), 1u);
    ASSERT_FALSE(m_prompter.prompts().empty());
    const auto &last = m_prompter.prompts().back();
    EXPECT_EQ(last.icon, PromptIcon::Stop);
    EXPECT_EQ(last.text,
        "変更したスケジュールを変更先のsales202701.schに書き込みましたが、変更元のsales202612."
        "schからの削除に失敗しました。");
}

TEST_F(ScheduleRegistrationTest, OverlapInARoomNamesTheHolderAndWritesNothing)
{
    seed("roomA", 10, 9, 11);
    ScheduleRecord r = boardRecord("roomA", 10, 10, 0, 12, 0);
    // An overlap in this member's schedule returns kOverlap with nothing written, so the month
    // keeps only the seeded record, and the single warning names the existing holder's times and
    // registrant.
    EXPECT_EQ(registration().add(r), ScheduleRegistration::kOverlap);
    EXPECT_EQ(records().size(), 1u);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    const auto &prompt = m_prompter.prompts()[0];
    EXPECT_EQ(prompt.icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompt.text.rfind(std::string(res::message(57351)), 0), 0u);
    EXPECT_NE(prompt.text.find("9:00～11:00 会議（登録者：鈴木）"), std::string::npos);
}

TEST_F(ScheduleRegistrationTest, WriteFailuresAreReportedOnce)
{
    // The month file cannot be created: its name is taken by a folder.
    std::filesystem::create_directory(monthPath(2026, 12));
    ScheduleRecord r = boardRecord("sato", 10, 10, 0, 12, 0);
    // The month file says why it could not open the file; no general
    // write error follows.
    EXPECT_EQ(registration().add(r), ScheduleRegistration::kFailed);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(14));
    m_prompter.clear();
    r.index = 0;
    // remove hits the same open failure and likewise raises only that one message.
    EXPECT_EQ(registration().remove(r), ScheduleRegistration::kFailed);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(14));
    EXPECT_TRUE(records().empty());
}

TEST_F(ScheduleRegistrationTest, RemoveAppendsADeleteOfTheRecord)
{
    seed("sato", 10, 9, 10);
    const ScheduleRecord second = seed("sato", 11, 9, 10);
    // The delete lands at index 2 after two seeded adds, targets the second add at 1, and carries
    // the registration's registrant, not the seeded one.
    EXPECT_EQ(registration().remove(second), 2);
    const auto december = records();
    ASSERT_EQ(december.size(), 3u);
    EXPECT_TRUE(december[2].isDelete());
    EXPECT_EQ(december[2].target, 1);
    EXPECT_EQ(december[2].registrant, "山田");
}

} // namespace
