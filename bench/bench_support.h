#pragma once

#include <cstdlib>
#include <random>
#include <string>

// What the benchmark programs share: a scratch folder and schedule texts.

// A folder of its own under /tmp for this run, named after the program.
inline std::string makeBenchFolder(const char *name)
{
    std::string pattern = "/tmp/velmora-";
    pattern.append(name).append("-XXXXXX");
    return std::string(mkdtemp(pattern.data()));
}

// A Japanese text of 10 to 60 characters.
inline std::string japaneseText(std::mt19937 &random)
{
    static const char *const words[] = { "会議", "打ち合わせ", "客先訪問", "出張", "研修", "資料作成", "横浜",
        "大阪", "新製品", "定例", "（仮）", "～", "①", "ＭＴＧ", "報告", "予算" };
    std::string text;
    const int characters = 10 + int(random() % 51);
    for (int length = 0; length < characters;) {
        const std::string word = words[random() % 16];
        text += word;
        length += int(word.size() / 3);
    }
    return text;
}
