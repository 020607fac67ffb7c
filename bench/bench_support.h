#pragma once

#include "storage/schedule_record.h"

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// What the benchmark programs share: a scratch folder and schedule texts.

// A folder of its own under /tmp for this run, named after the program.
inline std::string makeBenchFolder(const char *name)
{
    std::string pattern = "/tmp/velmora-";
    pattern.append(name).append("-XXXXXX");
    return std::string(mkdtemp(pattern.data()));
}

// A Japanese text of fewest to fewest + 50 characters.
inline std::string japaneseText(std::mt19937 &random, int fewest = 10, int spread = 51)
{
    static const char *const words[] = { "会議", "打ち合わせ", "客先訪問", "出張", "研修", "資料作成", "横浜",
        "大阪", "新製品", "定例", "（仮）", "～", "①", "ＭＴＧ", "報告", "予算" };
    std::string text;
    const int characters = fewest + int(random() % unsigned(spread));
    for (int length = 0; length < characters;) {
        const std::string word = words[random() % 16];
        text += word;
        length += int(word.size() / 3);
    }
    return text;
}

// What the schedules of a busy month look like: one of 300 members, an hour
// and a half on one of the first 28 days, a text of textFewest to
// textFewest + textSpread - 1 characters (1 % of them ending in needle, when
// one is given), remarks on every fourth.
struct BusyMonth {
    int year = 2026, month = 7;
    int textFewest = 10, textSpread = 51;
    std::string needle;

    ScheduleRecord schedule(std::mt19937 &random) const
    {
        ScheduleRecord r;
        r.memberCode = StoredText::fromUtf8("M" + std::to_string(random() % 300));
        const int day = 1 + int(random() % 28), hour = int(random() % 20);
        r.start = DateTime::fromFields(year, month, day, hour, 0);
        r.end = DateTime::fromFields(year, month, day, hour + 1, 30);
        r.updated = DateTime::fromFields(year, month, 1, 12, 0);
        std::string content = japaneseText(random, textFewest, textSpread);
        if (!needle.empty() && random() % 100 == 0)
            content += needle;
        r.content = StoredText::fromUtf8(content);
        r.remarks = StoredText::fromUtf8(random() % 4 ? "" : japaneseText(random, textFewest, textSpread));
        r.registrant = StoredText::fromUtf8("佐藤 一郎");
        r.colour = random() & 0xFFFFFF;
        return r;
    }

    // Appends count transactions, the first at index first: 70 % adds,
    // 25 % modifies and 5 % deletes of earlier adds (kept in roots).
    void append(std::string &out, int first, int count, std::mt19937 &random, std::vector<int> &roots) const
    {
        for (int i = first; i < first + count; ++i) {
            ScheduleRecord r = schedule(random);
            const unsigned roll = random() % 100;
            if (!roots.empty() && roll >= 70) {
                r.setKind(roll < 95 ? RecordKind::Modify : RecordKind::Delete);
                r.target = roots[random() % roots.size()];
            } else {
                r.setKind(RecordKind::Add);
                roots.push_back(i);
            }
            out += r.serialized();
        }
    }
};
