#include "platform/prompter.h"
#include "storage/schedule_file.h"
#include "storage_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A month as the board writes it: adds, modifies and deletes with Japanese
// texts, plus records of an older and a newer layout.
std::vector<ScheduleRecord> realisticMonth(std::mt19937 &random)
{
    static const char *const texts[] = {"定例会議", "客先訪問（横浜）", "出張～大阪①", "休暇", "打ち合わせ：新製品",
        "ＭＴＧ"};
    std::vector<ScheduleRecord> records;
    for (int i = 0; i < 120; ++i) {
        ScheduleRecord r = schedule("M" + std::to_string(random() % 9), 1 + int(random() % 28), int(random() % 20),
            0, 21, 30, texts[random() % 6]);
        r.remarks = random() % 3 ? "" : "備考あり";
        const unsigned roll = random() % 100;
        if (i > 0 && roll < 25) {
            r.setKind(RecordKind::Modify);
            r.target = int(random() % unsigned(i));
        } else if (i > 0 && roll < 30) {
            r = transaction(RecordKind::Delete, int(random() % unsigned(i)));
        }
        records.push_back(r);
    }
    return records;
}

// Flips, cuts and inserted bytes in a real month file: the load never
// crashes or hangs, and every complete record before the damage is read as
// it was written.
TEST(DamagedMonth, MutationsLoadEveryRecordBeforeTheDamage)
{
    TempDir dir;
    const std::string path = dir.file("team202607.sch");
    ScriptedPrompter quiet;
    PrompterGuard guard(quiet);
    std::mt19937 random(4242);
    const std::vector<ScheduleRecord> records = realisticMonth(random);
    const std::string original = serializeAll(records);
    std::vector<size_t> ends;
    for (size_t offset = 0; const auto &r : records)
        ends.push_back(offset += r.serialized().size());

    for (int round = 0; round < 3000; ++round) {
        std::string damaged = original;
        const size_t at = random() % damaged.size();
        switch (round % 3) {
        case 0: // flip a few bits
            damaged[at] = static_cast<char>(damaged[at] ^ (1 + random() % 255));
            break;
        case 1: // cut
            damaged.resize(at);
            break;
        case 2: // insert bytes, sometimes a huge length prefix
            damaged.insert(at, round % 2 ? std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7)
                                         : std::string(1 + random() % 8, static_cast<char>(random())));
            break;
        }
        dir.write("team202607.sch", damaged);
        ScheduleFile file;
        file.setPath(path);
        ASSERT_TRUE(file.load());
        file.resolveAll();
        std::vector<ScheduleRecord> listed;
        file.listForMember(listed, std::nullopt);

        size_t intact = 0;
        while (intact < ends.size() && ends[intact] <= at)
            ++intact;
        ASSERT_GE(file.recordCount(), static_cast<int>(intact)) << "round " << round;
        for (size_t i = 0; i < intact; ++i) {
            ScheduleRecord expected = records[i];
            expected.index = static_cast<int32_t>(i);
            ASSERT_EQ(file.record(static_cast<int>(i)), expected) << "round " << round << " record " << i;
        }
    }
}

} // namespace
