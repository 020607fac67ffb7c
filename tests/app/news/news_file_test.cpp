/*
 * Checks how the news file beside a group file is found, when it is shown and how its text splits
 * into shown text and font face. The fixture writes "sales.txt" as CP932 into a temporary folder
 * and can set its modification time relative to now. news() builds a fresh NewsFile over a
 * registry in the same folder for each load. The only state carried between loads is therefore the
 * last-seen value kept in the registry.
 */
#include "app/news/news_file.h"
#include "app/settings.h"
#include "platform/registry.h"
#include "platform/text_codec.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

namespace {

class NewsFileTest : public testing::Test {
protected:
    // Writes the news beside "sales.group" with a modification time in the
    // past or the future (seconds from now).
    void writeNews(const std::string &utf8, int secondsFromNow = 0)
    {
        m_dir.write("sales.txt", textcodec::utf8ToCp932(utf8));
        setModified(secondsFromNow);
    }
    void setModified(int secondsFromNow)
    {
        struct timeval now { };
        ::gettimeofday(&now, nullptr);
        // utimes takes the access time and then the modification time, and both are moved by the
        // same offset.
        struct timeval times[2] = { now, now };
        times[0].tv_sec += secondsFromNow;
        times[1].tv_sec += secondsFromNow;
        ASSERT_EQ(::utimes(m_dir.file("sales.txt").c_str(), times), 0);
    }
    NewsFile news() { return NewsFile(m_registry, m_dir.file("sales.group"), "営業部"); }

    TempDir m_dir;
    Registry m_registry { m_dir.file("user.reg"), m_dir.file("machine.reg") };
};

TEST(NewsFilePath, TheGroupsNameWithTxt)
{
    // Only an extension after the last slash is replaced; a dot in a folder name is left alone and
    // ".txt" is appended.
    EXPECT_EQ(NewsFile::pathFor("/share/sales.group"), "/share/sales.txt");
    EXPECT_EQ(NewsFile::pathFor("/share/sales.v2.group"), "/share/sales.v2.txt");
    EXPECT_EQ(NewsFile::pathFor("/share/sales"), "/share/sales.txt");
    EXPECT_EQ(NewsFile::pathFor("/share.d/sales"), "/share.d/sales.txt");
}

TEST_F(NewsFileTest, NewsIsShownOncePerChangeOfTheFile)
{
    EXPECT_FALSE(news().LoadNews(true)); // no file
    // Sixty seconds in the past, so setModified(0) later makes the file newer than the seen time
    // recorded now.
    writeNews("VERSION=300\r\n明日は棚卸しです。\r\n", -60);
    NewsFile first = news();
    ASSERT_TRUE(first.LoadNews(true));
    EXPECT_FALSE(first.isClosing());
    EXPECT_EQ(first.text(), "明日は棚卸しです。\r\n");
    // Loading for an opening records the seen time under the group name followed by "LastInfo".
    const auto seen = m_registry.string(RegistryRoot::CurrentUser, Settings::kPropertyKey, "営業部LastInfo");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->size(), 14u);

    // The file is unchanged and already seen, so a load for an opening gives false, while a load
    // for the menu still reads it.
    EXPECT_FALSE(news().LoadNews(true));
    EXPECT_TRUE(news().LoadNews(false)); // the menu shows it all the same
    setModified(0); // edited again
    EXPECT_TRUE(news().LoadNews(true));
    EXPECT_FALSE(news().LoadNews(true));
}

TEST_F(NewsFileTest, AVersionAbove300IsAClosingNoticeShownEveryTime)
{
    writeNews("VERSION=301\r\nこのグループは移転しました。\r\n", -60);
    for (int opening = 0; opening < 3; ++opening) {
        NewsFile n = news();
        ASSERT_TRUE(n.LoadNews(true)) << opening;
        // A version above 300 marks the news as closing, and the seen time does not hold it back.
        EXPECT_TRUE(n.isClosing());
        EXPECT_EQ(n.text(), "このグループは移転しました。\r\n");
    }
}

TEST_F(NewsFileTest, TheFontLineCountsFirstOrRightAfterTheVersion)
{
    // The font line counts only as the first line or the one right after VERSION; anywhere else it
    // is shown as text and gives no face. A version line after it is shown as text and makes
    // nothing closing. The face stops at the next "=", and a last line without an end gets CR LF.
    const struct {
        const char *file;
        bool closing;
        const char *shownText;
        const char *face;
    } cases[] = {
        { "VERSION=300\r\n@Font=IPAPGothic\r\n本文\r\n", false, "本文\r\n", "IPAPGothic" },
        { "@Font=IPAPGothic\r\n本文\r\n", false, "本文\r\n", "IPAPGothic" },
        { "@Font=IPAPGothic\r\nVERSION=301\r\n本文\r\n", false, "VERSION=301\r\n本文\r\n", "IPAPGothic" },
        { "本文\r\n@Font=IPAPGothic\r\n", false, "本文\r\n@Font=IPAPGothic\r\n", "" },
        { "@Font=A=B\r\n本文", false, "本文\r\n", "A" },
        // Lines ended by LF alone come back with CR LF.
        { "VERSION=302\n一行目\n二行目", true, "一行目\r\n二行目\r\n", "" },
    };
    // Each case gets a file one second newer than the last, starting ten minutes back.
    int age = -600;
    for (const auto &c : cases) {
        writeNews(c.file, age++);
        NewsFile n = news();
        ASSERT_TRUE(n.LoadNews(false)) << c.file;
        EXPECT_EQ(n.isClosing(), c.closing) << c.file;
        EXPECT_EQ(NewsFile::shown(n.text()), (NewsFile::Shown { c.shownText, c.face })) << c.file;
    }
}

TEST_F(NewsFileTest, OnlyARegularFileOfASensibleSizeIsRead)
{
    // A FIFO with no writer would block an ordinary read, yet the load gives false without
    // waiting.
    ASSERT_EQ(::mkfifo(m_dir.file("sales.txt").c_str(), 0600), 0);
    EXPECT_FALSE(news().LoadNews(false)); // returns at once
    ::unlink(m_dir.file("sales.txt").c_str());
    // One byte over kMaxBytes is enough for the file to be refused.
    m_dir.write("sales.txt", std::string(NewsFile::kMaxBytes + 1, 'a'));
    EXPECT_FALSE(news().LoadNews(false));
}

TEST_F(NewsFileTest, AnUnreadableLastSeenTimeCountsAsNeverSeen)
{
    m_registry.setString(RegistryRoot::CurrentUser, Settings::kPropertyKey, "営業部LastInfo", "garbage");
    // An unparsable value reads as 1 January 1980, earlier than any file written here, so the news
    // counts as unseen.
    EXPECT_EQ(NewsFile::lastSeen(m_registry, "営業部"), DateTime::fromFields(1980, 1, 1));
    writeNews("お知らせ\r\n", -60);
    EXPECT_TRUE(news().LoadNews(true));
}

} // namespace
