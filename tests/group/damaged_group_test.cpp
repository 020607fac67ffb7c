#include "group/c_group.h"
#include "group/group_image.h"
#include "group/typical_schedules.h"
#include "platform/prompter.h"
#include "support/temp_dir.h"

#include "group_fixtures.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A department as the board writes it: people and rooms with Japanese
// names, remarks, password data and a few references.
HandGroup realisticGroup(std::mt19937 &random)
{
    static const char *const names[]
        = { "佐藤 一郎", "鈴木", "第一会議室", "プロジェクター①", "高橋（出向中）", "ＡＢＣ" };
    HandGroup group;
    group.name = "営業部 第二課";
    for (int i = 0; i < 40; ++i) {
        HandMember member = person(names[random() % 6], "code" + std::to_string(i), random() % 4 ? 0 : 0x1);
        member.texts[3] = textcodec::utf8ToCp932(random() % 3 ? "" : "内線 1234");
        if (random() % 5 == 0) {
            member.texts[4] = "P" + std::to_string(random());
            member.integers[0] |= 0x106;
        }
        if (random() % 10 == 0) {
            member.texts[0].clear();
            member.texts[1] = "sub\\other.group\tcode" + std::to_string(i);
            member.integers[0] = 0x66;
        }
        group.members.push_back(member);
    }
    return group;
}

std::string mutate(std::string bytes, int round, std::mt19937 &random, size_t &at)
{
    at = random() % bytes.size();
    switch (round % 4) {
    case 0: // flip a few bits
        bytes[at] = static_cast<char>(bytes[at] ^ (1 + random() % 255));
        break;
    case 1: // cut
        bytes.resize(at);
        break;
    case 2: // insert bytes, sometimes a huge length prefix or count
        bytes.insert(at,
            round % 8 == 2 ? std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7)
                           : std::string(1 + random() % 8, static_cast<char>(random())));
        break;
    case 3: // a huge count over four bytes
        bytes.replace(at, std::min<size_t>(4, bytes.size() - at), "\xFF\xFF\xFF\x7F");
        break;
    }
    return bytes;
}

// Flips, cuts and inserted bytes in a real group file: opening never
// crashes, hangs or takes memory the file does not hold; members wholly
// before a cut are read as written; what opens completely saves and reads
// back the same.
TEST(DamagedGroup, MutationsNeverCrashAndKeepWhatLiesBeforeTheDamage)
{
    TempDir dir;
    std::mt19937 random(2718);
    const HandGroup hand = realisticGroup(random);
    const std::string original = hand.bytes();
    const GroupImage intact = imageOf(original);
    ASSERT_EQ(intact.members.size(), 40u);
    // Where each member ends in the file.
    std::vector<size_t> ends;
    for (size_t n = 0; n <= hand.members.size(); ++n) {
        HandGroup prefix = hand;
        prefix.members.resize(n);
        ends.push_back(prefix.bytes().size());
    }

    ScriptedPrompter quiet;
    PrompterGuard guard(quiet);
    for (int round = 0; round < 2000; ++round) {
        size_t at = 0;
        const std::string damaged = mutate(original, round, random, at);
        dir.write("g.group", damaged);
        CGroup group;
        const bool opened = group.ReadFile(dir.file("g.group"));
        quiet.clear();

        GroupImage image;
        const bool complete = image.read(damaged);
        if (round % 4 == 1) {
            ASSERT_FALSE(complete) << "round " << round;
            size_t whole = 0;
            while (whole + 1 < ends.size() && ends[whole + 1] <= at)
                ++whole;
            ASSERT_EQ(image.members.size(), whole) << "round " << round;
            for (size_t i = 0; i < whole; ++i) {
                ASSERT_EQ(image.members[i], intact.members[i]) << "round " << round << " member " << i;
            }
        }
        // Groups of newer programs are read, not edited.
        if (!opened || group.formatVersion() > CGroup::kFormatVersion)
            continue;
        // Saved and read again, the group is the same.
        ASSERT_TRUE(group.enterEditMode(false)) << "round " << round;
        ASSERT_TRUE(group.save()) << "round " << round;
        const GroupImage saved = imageOf(dir.read("g.group"));
        ASSERT_EQ(saved.members.size(), static_cast<size_t>(group.count())) << "round " << round;
        ASSERT_EQ(saved.name, group.storedName());
        ASSERT_EQ(saved.flags, group.flags());
    }
}

TEST(DamagedTypicals, MutationsKeepTheEntriesBeforeTheDamage)
{
    TempDir dir;
    std::mt19937 random(31415);
    TypicalSchedules typicals;
    std::vector<TypicalSchedules::Entry> entries;
    for (int i = 0; i < 30; ++i)
        entries.push_back({ i % 4 ? "定例会議 " + std::to_string(i) : "", uint32_t(random()) & 0xFFFFFF });
    typicals.setEntries(entries);
    const std::string original = typicals.serialized();
    std::vector<size_t> ends { 4 };
    for (const auto &entry : entries)
        ends.push_back(ends.back() + 1 + textcodec::cp932Size(entry.text) + 4);

    ScriptedPrompter quiet;
    PrompterGuard guard(quiet);
    for (int round = 0; round < 2000; ++round) {
        size_t at = 0;
        const std::string damaged = mutate(original, round, random, at);
        dir.write("t.dat", damaged);
        TypicalSchedules loaded;
        const bool complete = loaded.loadTypicals(dir.file("t.dat"));
        // A damaged file is reported once at most.
        ASSERT_LE(quiet.prompts().size(), complete ? 0u : 1u) << "round " << round;
        quiet.clear();
        if (round % 4 != 1)
            continue;
        size_t whole = 0;
        while (whole + 1 < ends.size() && ends[whole + 1] <= at)
            ++whole;
        ASSERT_EQ(complete, at == 0) << "round " << round; // only an empty file is a complete cut
        ASSERT_EQ(loaded.entries().size(), whole) << "round " << round;
        for (size_t i = 0; i < whole && i < loaded.entries().size(); ++i) {
            ASSERT_EQ(loaded.entries()[i], entries[i]) << "round " << round;
        }
    }
}

} // namespace
