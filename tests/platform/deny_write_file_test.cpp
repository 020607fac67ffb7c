/*
 * Checks that DenyWriteFile gives one writer at a time: a second open, from another process or
 * from this one, gets SharingViolation, while plain reads still see the data. Closing hands the
 * file to the next writer. Opening keeps the existing contents, and the results tell a missing
 * path from other failures.
 */
#include "platform/deny_write_file.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(DenyWriteFile, SecondWriterInAnotherProcessSeesSharingViolationWhileReadersRead)
{
    TempDir dir;
    const std::string path = dir.file("2026.sch");
    DenyWriteFile writer;
    ASSERT_EQ(writer.open(path), FileOpenResult::Ok);
    ASSERT_TRUE(writer.append("abc"));

    // The child returns 1 or 2 to show which check failed, and 0 when both passed.
    const int childResult = runInChild([&] {
        DenyWriteFile second;
        if (second.open(path) != FileOpenResult::SharingViolation)
            return 1;
        std::string bytes;
        if (readWholeFile(path, bytes) != FileOpenResult::Ok || bytes != "abc")
            return 2;
        return 0;
    });
    EXPECT_EQ(childResult, 0);

    // A second open within this process conflicts too.
    DenyWriteFile sameProcess;
    EXPECT_EQ(sameProcess.open(path), FileOpenResult::SharingViolation);

    // Closing releases the hold for the next writer.
    writer.close();
    EXPECT_EQ(runInChild([&] {
        DenyWriteFile next;
        return next.open(path) == FileOpenResult::Ok && next.append("def") ? 0 : 1;
    }),
        0);
    // The child's def lands after abc, so append writes at the end of the existing contents.
    EXPECT_EQ(dir.read("2026.sch"), "abcdef");
}

TEST(DenyWriteFile, OpenNeverTruncatesAndDistinguishesErrors)
{
    TempDir dir;
    dir.write("kept", "12345");
    DenyWriteFile file;
    ASSERT_EQ(file.open(dir.file("kept")), FileOpenResult::Ok);
    EXPECT_EQ(file.size(), 5);
    std::string bytes;
    ASSERT_TRUE(file.readAll(bytes));
    EXPECT_EQ(bytes, "12345");
    // writeAt(1, "x") turns 12345 into 1x345, and truncate(3) then keeps 1x3.
    ASSERT_TRUE(file.writeAt(1, "x") && file.truncate(3));
    file.close();
    EXPECT_EQ(dir.read("kept"), "1x3");

    EXPECT_EQ(file.open(dir.file("missing"), FileCreation::OpenExisting), FileOpenResult::NotFound);
    // A missing parent folder also gives NotFound, not Failed.
    EXPECT_EQ(file.open(dir.file("no/such/folder")), FileOpenResult::NotFound);
    // A folder exists but cannot be opened as a file, so the result is Failed rather than
    // NotFound.
    EXPECT_EQ(file.open(dir.path()), FileOpenResult::Failed); // a folder
    EXPECT_EQ(readWholeFile(dir.file("missing"), bytes), FileOpenResult::NotFound);

    if (::geteuid() != 0) { // root may write anywhere
        dir.write("readonly", "r");
        ::chmod(dir.file("readonly").c_str(), 0444);
        EXPECT_EQ(file.open(dir.file("readonly")), FileOpenResult::Failed);
    }
}

} // namespace
