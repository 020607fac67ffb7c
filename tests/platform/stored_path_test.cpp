/*
 * Checks how stored paths are turned into local ones against the base folder /share/groups/.
 * Relative names are joined to the base with their backslashes turned into slashes, and ".." is
 * kept as written. Rooted paths keep their root, while drive-letter and double-backslash forms
 * resolve to an empty string. A second test writes a real file into a temporary folder and expects
 * a lookup that ignores letter case to return the file's real spelling, or an empty string when no
 * file or no folder matches.
 */
#include "platform/stored_path.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredPath, ResolvesPathsWrittenByOtherInstallations)
{
    const struct {
        const char *stored;
        const char *resolved;
    } cases[] = {
        { "sales.group", "/share/groups/sales.group" },
        { "..\\rooms\\rooms.group", "/share/groups/../rooms/rooms.group" },
        { "/srv/other.group", "/srv/other.group" }, { "\\srv\\other.group", "/srv/other.group" },
        { "C:\\Groups\\a.group", "" }, // a drive letter names nothing here
        { "\\\\server\\share\\a.group", "" }, // nor does a Windows share
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(storedpath::resolve("/share/groups/", c.stored), c.resolved);
    }
    // A drive letter and colon are enough to make "d:x" absolute, while a backslash inside a
    // relative name does not.
    EXPECT_TRUE(storedpath::isAbsolute("d:x"));
    EXPECT_FALSE(storedpath::isAbsolute("a\\b"));
    EXPECT_EQ(storedpath::folderOf("/a/b.group"), "/a/");
    EXPECT_EQ(storedpath::fileNameOf("/a/b.group"), "b.group");
}

TEST(StoredPath, FindsNamesWithoutRegardToCase)
{
    TempDir dir;
    dir.write("sales.group", "x");
    EXPECT_EQ(storedpath::findCaseInsensitive(dir.path(), "sales.GROUP"), dir.file("sales.group"));
    // A trailing slash on the folder yields the same path, with no doubled separator.
    EXPECT_EQ(storedpath::findCaseInsensitive(dir.path() + "/", "SALES.group"), dir.file("sales.group"));
    EXPECT_EQ(storedpath::findCaseInsensitive(dir.path(), "other.GROUP"), "");
    // A folder path that names nothing gives an empty result rather than a failure.
    EXPECT_EQ(storedpath::findCaseInsensitive(dir.file("nofolder"), "a"), "");
    EXPECT_FALSE(storedpath::isOnNetworkFileSystem(dir.path()));
}

} // namespace
