/*
 * Checks how Setup.ini text is parsed. The tests cover whether the setup counts as configured, how
 * sections and keys are looked up in any letter case, which sections are offered as setup types,
 * and how a shortcut gets its group file, folder and description. A missing file gives no value at
 * all. A default-built object is unconfigured, has no types, and gives an empty shortcut whose
 * description is still "Plannora".
 */
#include "setup/setup_ini.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

TEST(SetupIni, NoFileIsNotConfiguredAndGivesThePlainShortcut)
{
    TempDir dir;
    EXPECT_FALSE(SetupIni::load(dir.file("Setup.ini")).has_value());
    const SetupIni none;
    EXPECT_FALSE(none.configuredMode());
    EXPECT_TRUE(none.setupTypes().empty());
    EXPECT_EQ(none.shortcut(""), SetupIni::Shortcut {});
    EXPECT_EQ(none.shortcut("").description, "Plannora");
}

TEST(SetupIni, AnExampleDefDirIsNotConfigured)
{
    // A DefDir that starts with the "(例)" marker and goes on with more text is the one case shown
    // that is not configured.
    const SetupIni ini
        = SetupIni::parse("[Setup]\r\nDefDir=(例)\\\\server\\share\\group\r\nGroupFile=x.group\r\n");
    EXPECT_FALSE(ini.configuredMode());
}

TEST(SetupIni, TheMarkerAloneOrAnyOtherValueOrNoValueIsConfigured)
{
    EXPECT_TRUE(SetupIni::parse("[Setup]\nDefDir=(例)\n").configuredMode());
    EXPECT_TRUE(SetupIni::parse("[Setup]\nDefDir=/srv/plannora\n").configuredMode());
    EXPECT_TRUE(SetupIni::parse("[Setup]\nGroupFile=/srv/a.group\n").configuredMode());
    // Even empty text counts as configured, so only the example-value form above turns configured
    // mode off.
    EXPECT_TRUE(SetupIni::parse("").configuredMode());
}

TEST(SetupIni, SectionsAndKeysInAnyLetterCase)
{
    const SetupIni ini = SetupIni::parse("[SETUP]\ndefdir=/srv\n[Sales]\nGROUPFILE=/srv/sales.group\n"
                                         "DESCRIPTION=営業部の予定\nDefDir=/srv/sales\n");
    EXPECT_EQ(ini.value("setup", "DefDir"), "/srv");
    const SetupIni::Shortcut sales = ini.shortcut("sales");
    EXPECT_EQ(sales.groupFile, "/srv/sales.group");
    EXPECT_EQ(sales.defDir, "/srv/sales");
    EXPECT_EQ(sales.description, "営業部の予定");
}

TEST(SetupIni, SetupInAnyLetterCaseIsNotOffered)
{
    // Every section spelled as Setup in any case is left out, and the rest keep their order in the
    // file and their own spelling.
    const SetupIni ini
        = SetupIni::parse("[setup]\nDefDir=/srv\n[Sales]\nGroupFile=a\n[SeTuP]\nx=1\n[Rooms]\n");
    EXPECT_EQ(ini.setupTypes(), (std::vector<std::string> { "Sales", "Rooms" }));
}

TEST(SetupIni, NoSelectionUsesSectionSetup)
{
    const SetupIni ini = SetupIni::parse("[Setup]\nGroupFile=/srv/all.group\nDescription=全社\n");
    // An empty selection and the name "Setup" both read the [Setup] section.
    EXPECT_EQ(ini.shortcut("").groupFile, "/srv/all.group");
    EXPECT_EQ(ini.shortcut("Setup").description, "全社");
}

TEST(SetupIni, SectionLinesAreLongerThanTwoCharacters)
{
    // "[]" is no section; "[a]" is; the name lies between the first and last character.
    const SetupIni ini = SetupIni::parse("[]\n[a]\nk=v\n[Team x]\n");
    EXPECT_EQ(ini.sections(), (std::vector<std::string> { "a", "Team x" }));
    // Both the section and the key are matched without regard to case.
    EXPECT_EQ(ini.value("A", "K"), "v");
}
