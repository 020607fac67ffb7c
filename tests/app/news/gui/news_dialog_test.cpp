/*
 * Checks the news window and the news command of the main window. The first test builds the dialog
 * straight from a group name and the raw file text, then checks the title, the text box, its font
 * and what saveTo writes. The fixture creates a group file in a temporary folder and a main window
 * over a context whose registry also lives there. Tests then open the group or run the news
 * command, calling closeNewsWhenShown before each call that shows the modal news window so that a
 * one-shot timer closes it and records its text.
 */
#include "app/app_context.h"
#include "app/main_window.h"
#include "app/news/news_dialog.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/text_codec.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(NewsDialog, ShowsTheTextInTheFaceItsFontLineNamesAndSavesWhatItShows)
{
    TempDir dir;
    // The @Font line only names the face and is not shown, and the CR LF ends become plain LF in
    // the box.
    NewsDialog d("営業部", "@Font=DejaVu Serif\r\n明日は棚卸しです。\r\n9時に集合。\r\n", false, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("お知らせ - 営業部"));
    EXPECT_EQ(d.textBox()->toPlainText(), QStringLiteral("明日は棚卸しです。\n9時に集合。\n"));
    EXPECT_EQ(d.textBox()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(d.textBox()->font().pointSize(), 11);
    EXPECT_TRUE(d.textBox()->isReadOnly());
    // What is shown is written back with CR LF ends as CP932, so the font line is not saved.
    ASSERT_TRUE(d.saveTo(QString::fromStdString(dir.file("saved.txt"))));
    EXPECT_EQ(dir.read("saved.txt"), textcodec::utf8ToCp932("明日は棚卸しです。\r\n9時に集合。\r\n"));
    // The screenshot is taken only when this variable names a folder.
    if (const char *shots = std::getenv("VELMORA_SCREENSHOT_DIR")) {
        d.show();
        QApplication::processEvents();
        d.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/news_dialog.png"));
    }
}

class NewsCommandTest : public testing::Test {
protected:
    NewsCommandTest()
    {
        CGroup group;
        EXPECT_TRUE(group.create(m_path, "営業部", 0));
        group.leaveEditMode();
        m_context = std::make_unique<AppContext>(m_dir.path() + "/",
            std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg")));
        m_window = std::make_unique<MainWindow>(*m_context);
    }

    // Closes the news window the next time one opens, noting its text.
    void closeNewsWhenShown()
    {
        // A zero timer runs once control reaches an event loop, here the loop of the modal news
        // window, so it must be armed before the call that opens that window. Each call closes one
        // window only.
        QTimer::singleShot(0, [this] {
            auto *d = qobject_cast<NewsDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            m_shown.push_back(d->shownText());
            d->reject();
        });
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    // Declared after m_dir, so the folder exists when the path is built, and it is set before the
    // constructor body uses it.
    std::string m_path = m_dir.file("sales.group");
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
    std::vector<std::string> m_shown;
};

TEST_F(NewsCommandTest, TheMenuSaysWhenThereIsNoNews)
{
    ASSERT_TRUE(m_window->openGroup(m_path));
    m_window->commands().execute(res::Command::ShowNews);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(21));
    EXPECT_EQ(m_prompter.prompts()[0].icon, PromptIcon::Information);
}

TEST_F(NewsCommandTest, NewsIsShownOnOpeningOnceAndFromTheMenuAlways)
{
    m_dir.write("sales.txt", textcodec::utf8ToCp932("VERSION=300\r\n棚卸し\r\n"));
    closeNewsWhenShown();
    ASSERT_TRUE(m_window->openGroup(m_path));
    // This opening shows nothing, so no close is armed for it; had it shown the news, the modal
    // window would wait with no timer to close it.
    ASSERT_TRUE(m_window->openGroup(m_path)); // seen already
    closeNewsWhenShown();
    m_window->commands().execute(res::Command::ShowNews);
    EXPECT_EQ(m_shown, (std::vector<std::string> { "棚卸し\r\n", "棚卸し\r\n" }));
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(NewsCommandTest, AClosingNoticeEndsTheProgramAfterItWasRead)
{
    m_dir.write("sales.txt", textcodec::utf8ToCp932("VERSION=301\r\nこのグループは廃止されました。\r\n"));
    m_window->show();
    closeNewsWhenShown();
    ASSERT_TRUE(m_window->openGroup(m_path));
    EXPECT_TRUE(m_window->isVisible());
    // The main window stays visible until this posted event is handled.
    QApplication::processEvents(); // the close request posted by the news window
    EXPECT_FALSE(m_window->isVisible());
    ASSERT_EQ(m_shown.size(), 1u);
}

} // namespace
