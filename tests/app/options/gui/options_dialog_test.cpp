/*
 * Checks the four-page options sheet and the options command of the main window. sheet() builds a
 * dialog from a Settings value, the three captions, a program folder and the font faces this
 * machine is said to offer. Tests change its widgets, call accept() and read back the result and
 * the dialog's settings. Messages the sheet raises are checked through the scripted prompter held
 * by the guard, so tests count prompts rather than seeing windows. The command fixture opens one
 * of two groups; runOptions arms a zero timer that edits and accepts the modal sheet once the
 * command has opened it.
 */
#include "app/app_context.h"
#include "app/main_window.h"
#include "app/options/config2_page_widget.h"
#include "app/options/config_page_widget.h"
#include "app/options/file_page_widget.h"
#include "app/options/font_page_widget.h"
#include "app/options/options_dialog.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/strings.h"
#include "support/temp_dir.h"

#include "storage/typed_text.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class OptionsDialogTest : public testing::Test {
protected:
    std::unique_ptr<OptionsDialog> sheet(const Settings &settings = Settings())
    {
        return std::make_unique<OptionsDialog>(settings,
            std::vector<std::string> { "線表（一覧）", "線表（個人別）", "メンバー" }, "/opt/plannora/",
            QStringList { "IPAPGothic", "DejaVu Sans" });
    }

    ScriptedPrompter m_prompter;
    // Declared after m_prompter, so the guard is built after and destroyed before the prompter it
    // is given.
    PrompterGuard m_guard { m_prompter };
};

TEST_F(OptionsDialogTest, FourPagesInOrderEachShowingItsSettings)
{
    Settings s;
    s.user = "佐藤";
    s.interval = 30;
    s.twelve = 1;
    s.htmlOutputFile = "/home/a/list.html";
    s.typicalFile = "/opt/plannora/Typicals.dat";
    s.random = 0;
    auto d = sheet(s);
    QTabWidget *tabs = d->tabs();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("一般"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("ファイル"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("表示"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("その他"));
    EXPECT_EQ(d->configPage()->intervalBox()->value(), 30);
    // The configured face this machine lacks is still offered.
    EXPECT_EQ(d->fontPage()->fontBox()->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
    // The end of the day is shown as 23:59 although the default stores 24:00.
    EXPECT_EQ(d->fontPage()->timeBox(2)->value(), 23);
    EXPECT_EQ(d->fontPage()->timeBox(3)->value(), 59);
    EXPECT_FALSE(d->config2Page()->htmlDefaultBox()->isChecked());
    // Random colours leave nothing to choose.
    EXPECT_TRUE(d->configPage()->colourButton()->isEnabled());
    // Ticked and then unticked again, so the accepted settings still equal s.
    d->configPage()->randomBox()->setChecked(true);
    EXPECT_FALSE(d->configPage()->colourButton()->isEnabled());
    d->configPage()->randomBox()->setChecked(false);

    if (const char *dir = std::getenv("VELMORA_SCREENSHOT_DIR")) {
        d->show();
        for (int i = 0; i < 4; ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            d->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/options_page%1.png").arg(i + 1));
        }
    }

    // accept() runs the checks; with nothing invalid the result is Accepted and no prompt is
    // raised.
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const Settings out = d->settings();
    EXPECT_EQ(out.user, "佐藤");
    EXPECT_EQ(out.twelve, 1);
    // The 23:59 that was shown and left untouched goes back to 24:00.
    EXPECT_EQ(out.closeHour * 100 + out.closeMinute, 2400); // left as it was
    EXPECT_EQ(out, s) << "OK without a change changes nothing";
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(OptionsDialogTest, InvalidInputKeepsItsPageOpen)
{
    const std::string range = "5 から 100 までの整数を入力して下さい。";
    const std::string time = "時刻の指定が正しくありません。";
    const std::string html = "出力HTMLファイルは、拡張子HTMLのファイル名で指定して下さい。";
    // Each case edits a fresh sheet. page is the tab expected to stay current after a refusal: 0
    // for general, 2 for display, 3 for other.
    const struct {
        const char *what;
        int page;
        std::function<void(OptionsDialog &)> edit;
        std::string message; // empty: accepted
    } cases[] = {
        { "interval 3", 0, [](OptionsDialog &d) { d.configPage()->intervalBox()->setValue(3); }, range },
        { "a user name no stored text can hold", 0,
            [](OptionsDialog &d) { d.configPage()->userEdit()->setText(QStringLiteral("山田😀")); },
            typedtext::refusalText("😀") },
        { "interval 5", 0, [](OptionsDialog &d) { d.configPage()->intervalBox()->setValue(5); }, "" },
        { "interval 100", 0, [](OptionsDialog &d) { d.configPage()->intervalBox()->setValue(100); }, "" },
        { "interval 101", 0, [](OptionsDialog &d) { d.configPage()->intervalBox()->setValue(101); }, range },
        { "end 24:00", 2,
            [](OptionsDialog &d) {
                // 24:00 is refused when entered, even though it is what a default setting stores.
                d.fontPage()->timeBox(2)->setValue(24);
                d.fontPage()->timeBox(3)->setValue(0);
            },
            time },
        { "end 23:59", 2,
            [](OptionsDialog &d) {
                d.fontPage()->timeBox(2)->setValue(23);
                d.fontPage()->timeBox(3)->setValue(59);
            },
            "" },
        { "start 8:60", 2, [](OptionsDialog &d) { d.fontPage()->timeBox(1)->setValue(60); }, time },
        { "row height 0", 2, [](OptionsDialog &d) { d.fontPage()->rowHeightBox()->setValue(0); },
            "1 から 65536 までの整数を入力して下さい。" },
        { "list.HTM", 3,
            [](OptionsDialog &d) {
                // The HTML name is checked only when the default folder is off, so the box is
                // unticked first.
                d.config2Page()->htmlDefaultBox()->setChecked(false);
                d.config2Page()->htmlEdit()->setText(QStringLiteral("/home/a/list.HTM"));
            },
            "" },
        { "list.txt", 3,
            [](OptionsDialog &d) {
                d.config2Page()->htmlDefaultBox()->setChecked(false);
                d.config2Page()->htmlEdit()->setText(QStringLiteral("/home/a/list.txt"));
            },
            html },
        { ".htm", 3,
            [](OptionsDialog &d) {
                d.config2Page()->htmlDefaultBox()->setChecked(false);
                d.config2Page()->htmlEdit()->setText(QStringLiteral(".htm"));
            },
            html },
    };
    for (const auto &c : cases) {
        // Prompts left by an earlier case would spoil the count.
        m_prompter.clear();
        auto d = sheet();
        c.edit(*d);
        // On invalid input accept() leaves the dialog open, shows one message and selects the page
        // holding the bad value.
        d->accept();
        if (c.message.empty()) {
            EXPECT_EQ(d->result(), QDialog::Accepted) << c.what;
            EXPECT_TRUE(m_prompter.prompts().empty()) << c.what;
            continue;
        }
        EXPECT_NE(d->result(), QDialog::Accepted) << c.what;
        ASSERT_EQ(m_prompter.prompts().size(), 1u) << c.what;
        EXPECT_EQ(m_prompter.prompts()[0].text, c.message) << c.what;
        EXPECT_EQ(d->tabs()->currentIndex(), c.page) << c.what;
        // Nor can the page be left for another.
        m_prompter.clear();
        // Moving to the next tab, taken modulo four so page 3 wraps to 0, is refused and the
        // message is shown again.
        d->tabs()->setCurrentIndex((c.page + 1) % 4);
        EXPECT_EQ(d->tabs()->currentIndex(), c.page) << c.what;
        EXPECT_EQ(m_prompter.prompts().size(), 1u) << c.what;
    }
}

TEST_F(OptionsDialogTest, CaptionsAreEditedPartByPartAndTheDefaultFolderEmptiesTheHtmlName)
{
    Settings s;
    s.htmlOutputFile = "/home/a/list.html";
    auto d = sheet(s);
    CConfig2Page *page = d->config2Page();
    // The choice has one entry per caption passed to sheet(); its entries are labels, not the
    // captions themselves.
    ASSERT_EQ(page->captionChoice()->count(), 3);
    EXPECT_EQ(
        page->captionChoice()->itemText(2), QStringLiteral("コントロールバー下段のプルダウンリストの見出し"));
    page->captionChoice()->setCurrentIndex(1);
    EXPECT_EQ(page->captionEdit()->text(), QStringLiteral("線表（個人別）"));
    page->captionEdit()->setText(QStringLiteral("個人"));
    // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to make the sheet
    // take the new caption.
    emit page->captionEdit()->textEdited(QStringLiteral("個人"));
    // Captions are joined by tabs, and only the chosen one is replaced.
    EXPECT_EQ(d->captionsSetting(), "線表（一覧）\t個人\tメンバー");
    page->htmlDefaultBox()->setChecked(true);
    d->accept();
    // Ticking the default folder empties the stored HTML name.
    EXPECT_EQ(d->settings().htmlOutputFile, "");
    EXPECT_EQ(d->settings().typicalFile, "/opt/plannora/Typicals.dat"); // empty becomes the program's
}

// The sheet run from the main window, and what its OK sets going.
class OptionsCommandTest : public testing::Test {
protected:
    OptionsCommandTest()
    {
        // Two group files are created so the command has one to switch to.
        for (const char *name : { "sales", "dev" }) {
            CGroup group;
            EXPECT_TRUE(group.create(m_dir.file(std::string(name) + ".group"), name, 0));
            group.leaveEditMode();
        }
        m_context = std::make_unique<AppContext>(m_dir.path() + "/",
            std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg")));
        m_window = std::make_unique<MainWindow>(*m_context);
        EXPECT_TRUE(m_window->openGroup(m_dir.file("sales.group")));
        // The stored group name already names dev while sales is open, so a sheet left unchanged
        // has no new name to open.
        m_context->settings().group = m_dir.file("dev.group");
    }

    // Runs the options command; edit changes the sheet before OK.
    void runOptions(const std::function<void(OptionsDialog &)> &edit)
    {
        // The timer fires inside the modal loop that execute() starts, so it must be armed before
        // that call.
        QTimer::singleShot(0, [edit] {
            auto *d = qobject_cast<OptionsDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            edit(*d);
            d->accept();
        });
        m_window->commands().execute(res::Command::Options);
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    PrompterGuard m_guard { m_prompter };
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(OptionsCommandTest, OpenNowOpensOnlyAChangedGroupName)
{
    // Ticking "open now" with the name unchanged opens nothing.
    runOptions([](OptionsDialog &d) { d.filePage()->openNowBox()->setChecked(true); });
    EXPECT_EQ(m_context->group().name(), "sales");
    // The name changes but "open now" is off, so sales stays open and the stored name now ends in
    // "x".
    runOptions([this](OptionsDialog &d) {
        d.filePage()->groupEdit()->setText(
            QString::fromStdString(m_dir.file("dev.group")) + QStringLiteral("x"));
        d.filePage()->openNowBox()->setChecked(false);
    });
    EXPECT_EQ(m_context->group().name(), "sales");
    // Returning to dev.group is a change from the "x" name, and with "open now" ticked the group
    // switches.
    runOptions([this](OptionsDialog &d) {
        d.filePage()->groupEdit()->setText(QString::fromStdString(m_dir.file("dev.group")));
        d.filePage()->openNowBox()->setChecked(true);
    });
    EXPECT_EQ(m_context->group().name(), "dev");
    EXPECT_EQ(m_context->settings().group, m_dir.file("dev.group"));
}

TEST_F(OptionsCommandTest, ANewDefaultTypicalFileIsReadOnYes)
{
    m_dir.write("common.dat", "");
    // Answers the one Yes/No question that the new typical file raises.
    m_prompter.queueAnswer(PromptAnswer::Yes);
    runOptions([this](OptionsDialog &d) {
        d.filePage()->typicalEdit()->setText(QString::fromStdString(m_dir.file("common.dat")));
    });
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, res::message(57409));
    EXPECT_EQ(m_prompter.prompts()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(m_context->settings().typicalFile, m_dir.file("common.dat"));
    // Answering Yes also makes the open group's environment use the new file.
    EXPECT_EQ(m_context->group().environment().userTypicalFile, m_dir.file("common.dat"));

    // Unchanged: nothing is asked; the captions are written at once.
    m_prompter.clear();
    runOptions([](OptionsDialog &) {});
    EXPECT_TRUE(m_prompter.prompts().empty());
    // A fresh Registry reads the files, so the check shows that the captions reached them.
    Registry reread(m_dir.file("user.reg"), m_dir.file("machine.reg"));
    EXPECT_EQ(reread.string(RegistryRoot::CurrentUser, Settings::kPropertyKey, "Captions"),
        "線表（一覧）\t線表（個人別）\tメンバー");
}

} // namespace
