/*
 * Checks the message tables of the board and of the setup tool. Sampled entries must match word
 * for word. Every table entry must be non-empty, strict UTF-8, free of unknown printf placeholders
 * and in strictly ascending id order. Numbers missing from a table must give an empty text. The
 * helpers here decode UTF-8 and scan for percent signs themselves, so these checks do not rely on
 * the code under test. A last test fixes the order of the time presets, because the registration
 * dialog indexes them directly.
 */
#include "res/dialog_texts.h"
#include "res/strings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <span>
#include <string_view>

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        uint32_t code = 0;
        // A byte below 0x80 is a whole character by itself, so no range check is needed.
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            // A lone continuation byte (10xxxxxx) or a lead byte of 0xF8 or above ends up here.
            return false;
        }
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits; for example, E4 BC 9A gives 4, then 0x13C,
            // then 0x4F1A.
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest value each length may carry, indexed by length, so that overlong forms
        // fail; for example, C0 80 decodes to 0, which is below 0x80, and is refused.
        const uint32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The texts go through printf-style formatting: only %s, %d and %02d may appear.
bool hasOnlyKnownPlaceholders(std::string_view text)
{
    for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
        const std::string_view rest = text.substr(at + 1);
        // Only the text right after each percent sign is checked, so a literal "%%" is refused as
        // well, because its first percent is followed by another percent.
        if (!rest.starts_with('s') && !rest.starts_with('d') && !rest.starts_with("02d"))
            return false;
    }
    return true;
}

// Runs every per-entry check on one table and its lookup function, reporting each failure under
// the entry's id.
void expectWellFormed(std::span<const res::MessageEntry> table, std::string_view (*lookup)(int))
{
    ASSERT_FALSE(table.empty());
    for (size_t i = 0; i < table.size(); ++i) {
        const res::MessageEntry &entry = table[i];
        SCOPED_TRACE(entry.id);
        EXPECT_FALSE(entry.text.empty());
        EXPECT_TRUE(isValidUtf8(entry.text));
        EXPECT_TRUE(hasOnlyKnownPlaceholders(entry.text));
        if (i > 0) {
            // Comparing neighbours with a strict less-than proves both the order and that no id
            // repeats.
            EXPECT_LT(table[i - 1].id, entry.id) << "numbers must be unique and ascending";
        }
        // Every entry is reachable through the lookup, including the first and the last.
        EXPECT_EQ(lookup(entry.id).data(), entry.text.data());
    }
}

} // namespace

TEST(Strings, RepresentativeTextsAreExact)
{
    struct Case {
        int id;
        std::string_view text;
    };
    const Case board[] = {
        { 7, "ファイルの書き込みに失敗しました。" },
        { 10, "Plannora" },
        { 22,
            "このファイルは[%s]さんによって、PlannoraのVer%d.%02dで編集されています。"
            "お使いのPlannoraはそれよりバージョンが古いため、このグループを編集できません。" },
        { 23,
            "メンバーをドラッグにより移動しようとしました。\nこの操作で、表示順序を変更することができます"
            "。" },
        { 57344, "Plannora" },
        { 57350, "F1・ヘルプ  F5・最新の情報に更新  F6・前月  F7・今月  F8・翌月  F12・表示モード切替" },
        { 57351, "スケジュールが重複するため、登録できません。" },
        { 57376, "対応するグループファイルが同じフォルダに見つからないため、スケジュールを表示できません。" },
        { 57410,
            "このグループのスケジュールは、ver%d.%02d以降のPlannoraでないと開けないように設定されています。"
            "バージョンアップを行った後に、もう一度開いてみて下さい。" },
        { 57439, "\u3000" },
        { 57443,
            "一枚目のタブの見出し\n二枚目のタブの見出し\nコントロールバー下段のプルダウンリストの見出し" },
    };
    for (const Case &c : board) {
        SCOPED_TRACE(c.id);
        // The lookup returns a view that is compared by content, so an entry that differs by one
        // character fails.
        EXPECT_EQ(res::message(c.id), c.text);
    }

    // The setup tool numbers its texts on its own; the same number means another text there.
    const Case setup[] = {
        { 1, "Plannora セットアップ" },
        { 7, "エラーのためコピーできないファイルがありました。" },
        { 12,
            "Holiday."
            "txtを上書きしますか？\n上書きすると、ローカルに保存されている休日の設定も上書きされます。" },
    };
    for (const Case &c : setup) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(res::setupMessage(c.id), c.text);
    }
}

TEST(Strings, TablesAreSortedUniqueAndValidUtf8)
{
    {
        SCOPED_TRACE("board");
        expectWellFormed(res::messageTable(), &res::message);
    }
    {
        SCOPED_TRACE("setup");
        expectWellFormed(res::setupMessageTable(), &res::setupMessage);
    }
}

TEST(Strings, UnknownNumbersGiveAnEmptyText)
{
    // Gaps between entries, both ends of the tables and numbers far outside them.
    for (int id : { INT_MIN, -5, 0, 1, 11, 17, 26, 57343, 57345, 57384, 57444, INT_MAX }) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(res::message(id).empty());
    }
    for (int id : { INT_MIN, 0, 8, 10, 15, 57344, INT_MAX }) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(res::setupMessage(id).empty());
    }
}

TEST(DialogTexts, TimePresetsAreIndexedByPresetNumber)
{
    // The registration dialog maps the drop-down index straight to the preset number.
    ASSERT_EQ(std::size(res::dialog::schedulePresets), 7u);
    EXPECT_EQ(res::dialog::schedulePresets[0], "指定した時間");
    EXPECT_EQ(res::dialog::schedulePresets[1], "終日(0:00～23:59)");
    EXPECT_EQ(res::dialog::schedulePresets[6], "このリストの設定...");
}
