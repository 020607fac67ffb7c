// What a writer may and may not do to a month file that is not a clean log:
// damage is left alone, a torn tail is kept aside only when that worked,
// foreign files are never written, readers never hang, repairs leave the
// repaired file or the original bytes.
#include "platform/deny_write_file.h"
#include "platform/prompter.h"
#include "res/message_texts.h"
#include "storage/month_log.h"
#include "storage/record_scan.h"
#include "storage/schedule_file.h"
#include "storage/schedule_file_repair.h"
#include "storage_fixtures.h"
#include "support/child_process.h"
#include "support/schedctl_run.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// 160 schedules; the offset where each record begins.
std::string bigMonth(std::vector<size_t> &offsets)
{
    std::string bytes;
    for (int i = 0; i < 160; ++i) {
        offsets.push_back(bytes.size());
        bytes += schedule("A", 1 + i % 28, 9, 0, 10, 0, "予定 " + std::to_string(i)).serialized();
    }
    return bytes;
}

// The files of a folder other than the ones named.
std::vector<std::string> otherFiles(const TempDir &dir, const std::set<std::string> &known)
{
    std::vector<std::string> out;
    for (const auto &entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (!known.count(name))
            out.push_back(name);
    }
    return out;
}

// Runs body in a child that is stopped by an alarm when it hangs; the exit
// code, or -1 for a hang or a crash.
int withinSeconds(int seconds, const std::function<int()> &body)
{
    return runInChild([&] {
        ::alarm(static_cast<unsigned>(seconds));
        return body();
    });
}

class MonthSafetyTest : public testing::Test {
protected:
    std::string path() const { return m_dir.file("sales202607.sch"); }
    std::string fileBytes() const { return m_dir.read("sales202607.sch"); }
    int add(const std::string &content = "new")
    {
        ScheduleFile file(&m_members);
        file.setPath(path());
        return file.add(schedule("A", 3, 9, 0, 10, 0, content));
    }

    TempDir m_dir;
    FakeMembers m_members { "A" };
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
};

TEST_F(MonthSafetyTest, DamageIsRefusedAndLeftByteForByte)
{
    std::vector<size_t> offsets;
    const std::string month = bigMonth(offsets);
    // The content length of record 2 becomes a long prefix: it claims more
    // than the file holds, as a torn record would.
    std::string badLength = month;
    badLength[offsets[2] + ScheduleRecord::kFixedSize] = char(0xFF);
    // One of record 100 claims too little: the records after it are misread.
    std::string badLengthLater = month;
    badLengthLater[offsets[100] + ScheduleRecord::kFixedSize] = char(0xF0);
    std::string group = std::string("\x2C\x01\x00\x00", 4) + "\x05Sales" + std::string(40, '\0');
    std::string random(3000, '\0');
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);

    struct Case {
        const char *what;
        std::string bytes;
    };
    const Case cases[] = {
        { "a bad length byte in record 2 of 160", badLength },
        { "a bad length byte in record 100", badLengthLater },
        { "a group file", group },
        { "random bytes", random },
        { "a text file", "これは個人のメモです。\r\npassword: secret\r\n" + std::string(200, 'x') },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_dir.write("sales202607.sch", c.bytes);
        m_prompter.clear();
        EXPECT_EQ(add(), ScheduleFile::kFailed);
        EXPECT_EQ(fileBytes(), c.bytes);
        EXPECT_TRUE(otherFiles(m_dir, { "sales202607.sch" }).empty());
        ASSERT_EQ(m_prompter.prompts().size(), 1u);
        EXPECT_NE(m_prompter.prompts()[0].text.find(path()), std::string::npos);
        EXPECT_NE(m_prompter.prompts()[0].text.find("修復ツール"), std::string::npos);

        const SchedctlOutcome verify = schedctl({ "verify", path() });
        EXPECT_EQ(verify.code, 1);
        EXPECT_NE(verify.out.find("damaged:"), std::string::npos) << verify.out;
        EXPECT_EQ(verify.out.find("torn tail:"), std::string::npos) << verify.out;
        const SchedctlOutcome added
            = schedctl({ "add", path(), "A", "2026-07-03T09:00", "2026-07-03T10:00", "x" });
        EXPECT_EQ(added.code, 1);
        EXPECT_EQ(fileBytes(), c.bytes);
    }
}

TEST_F(MonthSafetyTest, ASymbolicLinkToAPrivateFileIsNeitherWrittenNorCopied)
{
    const std::string secret = "個人のメモ\r\n" + std::string(500, 's');
    m_dir.write("private.txt", secret);
    fs::create_symlink(m_dir.file("private.txt"), path());
    EXPECT_EQ(add(), ScheduleFile::kFailed);
    EXPECT_EQ(m_dir.read("private.txt"), secret);
    EXPECT_TRUE(otherFiles(m_dir, { "sales202607.sch", "private.txt" }).empty());
}

TEST_F(MonthSafetyTest, ATornTailOfAnyLengthIsStillKeptAsideAndCut)
{
    const std::string complete
        = serializeAll({ schedule("A", 1, 9, 0, 10, 0), schedule("A", 2, 9, 0, 10, 0) });
    const std::string record = schedule("A", 4, 9, 0, 10, 0, "長めの内容の予定").serialized();
    for (size_t length : { size_t(1), size_t(30), ScheduleRecord::kFixedSize + 2, record.size() - 1 }) {
        SCOPED_TRACE(length);
        m_dir.write("sales202607.sch", complete + record.substr(0, length));
        ScheduleFile writer(&m_members);
        writer.setPath(path());
        ASSERT_EQ(writer.add(schedule("A", 3, 9, 0, 10, 0)), 2);
        EXPECT_EQ(
            m_dir.read(writer.savedTailPath().substr(m_dir.path().size() + 1)), record.substr(0, length));
        fs::remove(writer.savedTailPath());
    }
    // A first record cut short is a torn tail too.
    m_dir.write("sales202607.sch", record.substr(0, 40));
    EXPECT_EQ(add(), 0);
}

// The tail cannot be saved aside (the disk is full): nothing is cut, no
// empty or partial copy stays, and the write fails.
TEST_F(MonthSafetyTest, ATailThatCannotBeSavedIsNotCut)
{
    const std::string bytes = serializeAll({ schedule("A", 1, 9, 0, 10, 0) })
        + schedule("A", 2, 9, 0, 10, 0).serialized().substr(0, 50);
    m_dir.write("sales202607.sch", bytes);
    const int code = runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { 10, 10 }; // no file may grow past 10 bytes
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ScriptedPrompter quiet;
        PrompterGuard guard(quiet);
        return add() == ScheduleFile::kFailed ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_TRUE(otherFiles(m_dir, { "sales202607.sch" }).empty());
}

TEST_F(MonthSafetyTest, AReadErrorKeepsTheRecordsBeforeIt)
{
    const std::string bytes = serializeAll(
        { schedule("A", 1, 9, 0, 10, 0), schedule("A", 2, 9, 0, 10, 0), schedule("A", 3, 9, 0, 10, 0) });
    const size_t readable = bytes.size() - 10;
    const MonthLog::ReadAt failing = [&](int64_t offset, char *buffer, size_t length) -> int64_t {
        if (static_cast<size_t>(offset) >= readable)
            return -1;
        const size_t n = std::min(length, readable - static_cast<size_t>(offset));
        std::copy_n(bytes.data() + offset, n, buffer);
        return static_cast<int64_t>(n);
    };
    const auto log = MonthLog::load(
        m_dir.file("unread202607.sch"), failing, FileStamp { .size = int64_t(bytes.size()) });
    ASSERT_TRUE(log);
    EXPECT_EQ(log->recordCount(), 2u);
    MonthLog::forget(m_dir.file("unread202607.sch"));
}

TEST_F(MonthSafetyTest, PipesAndDevicesAreErrorsNeverHangs)
{
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(m_dir.file("sales.group").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_dir.file("zero202607.sch"));
    const std::string zero = m_dir.file("zero202607.sch");
    struct Case {
        const char *what;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        { "dump of a FIFO", { "dump", path() } },
        { "verify of a FIFO", { "verify", path() } },
        { "group of a FIFO", { "group", m_dir.file("sales.group") } },
        { "add to a FIFO", { "add", path(), "A", "2026-07-03T09:00", "2026-07-03T10:00", "x" } },
        { "repair of a FIFO", { "repair", path(), "--tail" } },
        { "dump of /dev/zero", { "dump", zero } },
        { "add to /dev/zero", { "add", zero, "A", "2026-07-03T09:00", "2026-07-03T10:00", "x" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int code = withinSeconds(10, [&] {
            ScriptedPrompter quiet;
            PrompterGuard guard(quiet);
            return schedctl(c.arguments).code;
        });
        EXPECT_GT(code, 0); // refused, neither hung nor crashed
    }
    ScheduleFile reader;
    reader.setPath(path());
    EXPECT_EQ(withinSeconds(10, [&] { return reader.load() ? 1 : 0; }), 0);
}

TEST_F(MonthSafetyTest, SchedctlRefusesWritesThatWouldBeLost)
{
    ASSERT_EQ(schedctl({ "add", path(), "A", "2026-07-01T09:00", "2026-07-01T10:00", "x" }).code, 0);
    const std::string before = fileBytes();
    struct Case {
        const char *what;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        { "a June start", { "add", path(), "A", "2026-06-30T09:00", "2026-06-30T10:00", "x" } },
        { "an August start", { "add", path(), "A", "2026-08-01T09:00", "2026-08-01T10:00", "x" } },
        { "an empty member", { "add", path(), "", "2026-07-01T09:00", "2026-07-01T10:00", "x" } },
        { "a file without a month",
            { "add", m_dir.file("sales.sch"), "A", "2026-07-01T09:00", "2026-07-01T10:00", "x" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(schedctl(c.arguments).code, 0);
        EXPECT_EQ(fileBytes(), before);
    }
    EXPECT_FALSE(fs::exists(m_dir.file("sales.sch")));

    EXPECT_EQ(schedctl({ "add", path(), "A", "2026-07-01T11:00", "2026-07-01T12:00", "y" }).out, "1\n");
    EXPECT_EQ(schedctl({ "delete", path(), "0" }).out, "2\n");
    const std::string deleted = fileBytes();
    EXPECT_EQ(schedctl({ "delete", path(), "0" }).code, 1); // the schedule is gone
    EXPECT_EQ(schedctl({ "delete", path(), "2" }).code, 1); // the Delete record itself
    EXPECT_EQ(fileBytes(), deleted);
    EXPECT_EQ(schedctl({ "delete", path(), "1" }).out, "3\n");
}

TEST_F(MonthSafetyTest, RepairsCreateNothingAndReportEveryFailure)
{
    // A missing file stays missing.
    const std::string missing = m_dir.file("gone202607.sch");
    for (const char *option : { "--targets", "--tail", "--salvage" }) {
        SCOPED_TRACE(option);
        EXPECT_EQ(schedctl({ "repair", missing, option }).code, 1);
        EXPECT_FALSE(fs::exists(missing));
    }
    // A file held by another writer is not repaired, and says so.
    m_dir.write("sales202607.sch", serializeAll({ schedule("A", 1, 9, 0, 10, 0) }) + "torn");
    DenyWriteFile holder;
    ASSERT_EQ(holder.open(path()), FileOpenResult::Ok);
    const int code = runInChild([&] {
        ScriptedPrompter quiet;
        PrompterGuard guard(quiet);
        // The hold is tried ten times with random pauses first.
        return schedctl({ "repair", path(), "--tail", "--keep-last" }).code;
    });
    EXPECT_EQ(code, 1);
    holder.close();
}

// The repaired month cannot be written (the disk is full): the original
// bytes stay, and the message names the backup.
TEST_F(MonthSafetyTest, ARepairThatCannotWriteLeavesTheOriginal)
{
    const std::string bytes
        = serializeAll({ schedule("A", 1, 9, 0, 10, 0), transaction(RecordKind::Modify, 5, "A") });
    m_dir.write("sales202607.sch", bytes);
    const int code = runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        // The backup (as large as the month) fits, the larger repaired month does not.
        const rlimit limit { bytes.size(), bytes.size() };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ScriptedPrompter prompter;
        PrompterGuard guard(prompter);
        ScheduleFileRepair repair(path());
        if (repair.repairTargets() != ScheduleFileRepair::Result::Failed || repair.backupPath().empty())
            return 1;
        return prompter.prompts().size() == 1
                && prompter.prompts()[0].text.find(repair.backupPath()) != std::string::npos
            ? 0
            : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fileBytes(), bytes);
}

TEST_F(MonthSafetyTest, SalvageKeepsEveryRecordAfterTheDamage)
{
    std::vector<size_t> offsets;
    std::string month = bigMonth(offsets);
    month[offsets[2] + ScheduleRecord::kFixedSize] = char(0xFF);
    m_dir.write("sales202607.sch", month);

    const SchedctlOutcome salvaged = schedctl({ "repair", path(), "--salvage" });
    ASSERT_EQ(salvaged.code, 0) << salvaged.err;
    EXPECT_NE(salvaged.out.find("dropped " + std::to_string(offsets[3] - offsets[2]) + " bytes at offset "
                  + std::to_string(offsets[2])),
        std::string::npos)
        << salvaged.out;
    EXPECT_NE(salvaged.out.find("changed"), std::string::npos);

    ScheduleFile file(&m_members);
    file.setPath(path());
    ASSERT_TRUE(file.load());
    ASSERT_EQ(file.recordCount(), 160); // the damaged record's place is kept
    EXPECT_EQ(file.record(1).content, "予定 1");
    EXPECT_EQ(file.record(2).content, std::string(res::text::repairedRecordContent));
    EXPECT_EQ(file.record(159).content, "予定 159");
    EXPECT_EQ(file.inspectTail(), ScheduleFile::Tail::None);
    EXPECT_EQ(add(), 160);
}

} // namespace
