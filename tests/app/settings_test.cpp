/*
 * Tests Settings::load, which reads per-user registry values, fills in defaults and derives
 * start-up values, and Settings::save, which writes them back on exit. Each test builds a Registry
 * on two files in a temporary folder. fresh() replaces it with a new one read from the same files,
 * so values saved earlier are seen as a new start would see them. save is given the settings as
 * loaded alongside the changed ones, and the last test shows two processes saving at once keep
 * both changes.
 */
#include "app/settings.h"
#include "platform/registry.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;

class SettingsTest : public testing::Test {
protected:
    // Replaces the registry with one read anew from the same two files; the old object is
    // destroyed.
    Registry &fresh()
    {
        m_registry = std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg"));
        return *m_registry;
    }
    TempDir m_dir;
    std::unique_ptr<Registry> m_registry;
};

TEST_F(SettingsTest, DefaultsAndDerivedValuesOnAFirstStart)
{
    // The install folder ends in a slash, and the typical-schedule file name is appended to it.
    const Settings s = Settings::load(fresh(), "tanaka", "/opt/plannora/");
    EXPECT_EQ(s.vertWidth, 100); // no stored window: its width counts as 0
    EXPECT_EQ(s.viewport, 400);
    EXPECT_EQ(s.defColor, 0x80FF00u);
    EXPECT_EQ(s.user, "tanaka");
    EXPECT_EQ(s.typicalFile, "/opt/plannora/Typicals.dat");
    EXPECT_EQ(s.font, "ＭＳ Ｐゴシック");
    EXPECT_EQ(s.closeHour, 24);
    EXPECT_TRUE(s.sundayRed && s.saturdayBlue);
    EXPECT_EQ(s.b0Width, 140);
    EXPECT_EQ(s.customTime, "09001730090012001300173019002300");
}

TEST_F(SettingsTest, StoredValuesAndStartAdjustments)
{
    Registry &r = fresh();
    const std::string key = Settings::kPropertyKey;
    r.setDword(kUser, key, "PixelPerHour", 60);
    r.setDword(kUser, key, "WndLeft", 100);
    r.setDword(kUser, key, "WndRight", 300);
    r.setDword(kUser, key, "VertWidth", 400);
    // Weekend 2 turns Sunday red off and keeps Saturday blue on.
    r.setDword(kUser, key, "Weekend", 2);
    r.setString(kUser, key, "OpenTime", "0830");
    r.setString(kUser, key, "User", "佐藤");
    r.setString(kUser, key, "ScheSize", "not a number"); // wrong type: default
    Settings s = Settings::load(r, "tanaka", "/p/");
    EXPECT_EQ(s.viewport, 480); // 8:00 at the stored scale
    EXPECT_EQ(s.vertWidth, 150); // window width 200 - 50
    EXPECT_EQ(s.scheSize, 10);
    EXPECT_FALSE(s.sundayRed);
    EXPECT_TRUE(s.saturdayBlue);
    EXPECT_EQ(s.openHour, 8);
    EXPECT_EQ(s.openMinute, 30);
    EXPECT_EQ(s.user, "佐藤");

    // The window is now 50 wide; less 50 leaves nothing, so the default of 100 is used.
    r.setDword(kUser, key, "WndRight", 150);
    EXPECT_EQ(Settings::load(r, "", "/p/").vertWidth, 100); // would be 0: too narrow
    r.setDword(kUser, key, "Window", 2);
    EXPECT_EQ(Settings::load(r, "", "/p/").vertWidth, 400); // maximized: kept
}

// Numbers from a damaged or hand-edited hive are pulled into the range the
// views can work with; unchecked, the first ones overflow the start-up
// arithmetic and a huge window asks for an image of gigabytes.
TEST_F(SettingsTest, NumbersAreClampedWhenRead)
{
    Registry &r = fresh();
    const std::string key = Settings::kPropertyKey;
    // Each case names a stored value, a pointer to the Settings member that holds it, and the
    // value load should produce.
    struct Case {
        const char *name;
        uint32_t stored;
        int Settings::*member;
        int expected;
    };
    // The stored numbers are 32-bit extremes, and each is pulled into the range given as expected.
    const Case cases[] = {
        { "PixelPerHour", 0x7FFFFFFF, &Settings::pixelPerHour, 1000 },
        { "RowHeight", 0x80000000, &Settings::rowHeight, 1 },
        { "WndLeft", 0x80000000, &Settings::wndLeft, -32767 },
        { "WndRight", 0x7FFFFFFF, &Settings::wndRight, 32767 },
        { "WndTop", 0x7FFFFFFF, &Settings::wndTop, 32767 },
        { "WndBottom", 0x80000000, &Settings::wndBottom, -32767 },
        { "VertWidth", 0x7FFFFFFF, &Settings::vertWidth, 16384 },
        { "ScheSize", 0, &Settings::scheSize, 1 },
        { "IndexSize", 0xFFFFFFFF, &Settings::indexSize, 1 },
        { "Interval", 0x7FFFFFFF, &Settings::interval, 100 },
        { "B0Width", 0x80000000, &Settings::b0Width, 0 },
        { "Viewport", 0x7FFFFFFF, &Settings::viewport, 24000 },
    };
    for (const Case &c : cases)
        r.setDword(kUser, key, c.name, c.stored);
    r.setDword(kUser, key, "Window", 2); // keeps VertWidth as stored (clamped)
    const Settings s = Settings::load(r, "tanaka", "/p/");
    // s.*c.member reads the member the case points to.
    for (const Case &c : cases)
        EXPECT_EQ(s.*c.member, c.expected) << c.name;
    // An out-of-range Window value reads as 2.
    r.setDword(kUser, key, "Window", 9);
    EXPECT_EQ(Settings::load(r, "tanaka", "/p/").window, 2);
}

TEST_F(SettingsTest, ExitWriteRoundTripsAndMendsTheMode)
{
    Registry &r = fresh();
    // Mode 7 is read back as it is but written as 0 on exit.
    r.setDword(kUser, Settings::kPropertyKey, "Mode", 7);
    const Settings loaded = Settings::load(r, "tanaka", "/p/");
    EXPECT_EQ(loaded.mode, 7);
    Settings s = loaded;
    s.rowHeight = 24;
    s.closeHour = 18;
    s.closeMinute = 5;
    s.sundayRed = false;
    s.group = "/share/営業部.group";
    // save gets the loaded settings as well, here differing only in the fields set above.
    s.save(r, loaded);
    // r.save() writes the files, which fresh() then reads.
    ASSERT_TRUE(r.save());

    Registry &again = fresh();
    EXPECT_EQ(again.dword(kUser, Settings::kPropertyKey, "Mode"), 0u);
    // Close time is stored as HHMM text, so 18:05 becomes 1805.
    EXPECT_EQ(again.string(kUser, Settings::kPropertyKey, "CloseTime"), "1805");
    // With Sunday red off and Saturday blue on, Weekend is written as 2, the same value read in
    // the earlier test.
    EXPECT_EQ(again.dword(kUser, Settings::kPropertyKey, "Weekend"), 2u);
    EXPECT_EQ(again.dword(kUser, Settings::kPropertyKey, "Ver"), 381u);
    Settings back = Settings::load(again, "tanaka", "/p/");
    // Mode and Ver are made equal on both sides before comparing, so every other field must
    // round-trip.
    back.mode = s.mode = 0;
    back.ver = s.ver;
    EXPECT_EQ(back, s);
}

TEST_F(SettingsTest, SelectedMemberPerGroup)
{
    Registry &r = fresh();
    // A group with no member chosen yet reads as empty.
    EXPECT_EQ(Settings::selectedMember(r, "営業部"), "");
    Settings::setSelectedMember(r, "営業部", "M007");
    // Storing an empty member for one group leaves the other group's choice as it was set.
    Settings::setSelectedMember(r, "会議室", "");
    EXPECT_EQ(Settings::selectedMember(r, "営業部"), "M007");
    EXPECT_EQ(Settings::selectedMember(r, "会議室"), "");
}

} // namespace

namespace {

// Two copies of the program exit at the same moment, each having changed a
// different setting: the exit write of each keeps the other's change.
TEST_F(SettingsTest, TwoProgramsExitingTogetherKeepBothChanges)
{
    const std::string user = m_dir.file("user.reg"), machine = m_dir.file("machine.reg");
    Registry parentRegistry(user, machine);
    const Settings parentLoaded = Settings::load(parentRegistry, "a", "/p/");
    Settings parentSettings = parentLoaded;
    // startChild runs the lambda in a child process; its return value becomes the exit code that
    // waitChild returns.
    const int child = startChild([&] {
        Registry childRegistry(user, machine);
        const Settings loaded = Settings::load(childRegistry, "a", "/p/");
        Settings childSettings = loaded;
        childSettings.rowHeight = 44;
        // Each side saves against its own loaded copy, so only its changed value is expected to
        // reach the file.
        childSettings.save(childRegistry, loaded);
        return childRegistry.save() ? 0 : 1;
    });
    parentSettings.font = "IPAPGothic";
    parentSettings.save(parentRegistry, parentLoaded);
    EXPECT_TRUE(parentRegistry.save());
    // The child must have saved as well before the merged file is read.
    ASSERT_EQ(waitChild(child), 0);

    // A fresh registry must see the child's row height and the parent's font together.
    const Settings merged = Settings::load(fresh(), "a", "/p/");
    EXPECT_EQ(merged.rowHeight, 44);
    EXPECT_EQ(merged.font, "IPAPGothic");
}

} // namespace
