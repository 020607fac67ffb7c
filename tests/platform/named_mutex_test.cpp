/*
 * A held NamedMutex makes lock(50) time out and return false for another object with the same
 * name, in this process and in a child. Once unlocked, the name can be taken again.
 */
#include "platform/named_mutex.h"
#include "support/child_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(NamedMutex, ExcludesOtherHoldersAndTimesOut)
{
    // The process id keeps concurrent test runs from sharing a lock.
    const std::string name = "velmora-test-mutex-" + std::to_string(::getpid());
    NamedMutex first(name);
    ASSERT_TRUE(first.lock(100));

    NamedMutex sameProcess(name);
    EXPECT_FALSE(sameProcess.lock(50));
    EXPECT_EQ(runInChild([&] {
        NamedMutex other(name);
        return other.lock(50) ? 1 : 0;
    }),
        0);

    first.unlock();
    EXPECT_TRUE(sameProcess.lock(50));
    sameProcess.unlock();
    ::unlink(NamedMutex::lockFilePath(name).c_str());
}

} // namespace
