// The open group's news: shown when the group opens and from the menu.
#include "app/main_window.h"

#include "app/app_context.h"
#include "app/news/news_dialog.h"
#include "app/news/news_file.h"
#include "board/board_widget.h"
#include "platform/prompter.h"

namespace {

constexpr int kMessageNoNews = 21;

} // namespace

void MainWindow::registerNewsCommands()
{
    m_commands.add(
        res::Command::ShowNews,
        [this] {
            // showNews(false) ignores the last-seen time, so false here means there is no open
            // group or no readable news, and the message tells the user so.
            if (!showNews(false))
                Prompter::current().showMessage(kMessageNoNews, PromptIcon::Information);
        },
        [this] { return m_context.hasGroup(); });
}

bool MainWindow::showNews(bool compare)
{
    if (!m_context.hasGroup())
        return false;
    NewsFile news(m_context.registry(), m_context.group().path(), m_context.group().name());
    if (!news.LoadNews(compare))
        return false;
    {
        // The dialog lives only in this block, so it is destroyed, and a closing notice's queued
        // close is posted, before the board is redrawn.
        NewsDialog dialog(news.groupName(), news.text(), news.isClosing(), this, this);
        dialog.exec();
    }
    m_board->update();
    return true;
}
