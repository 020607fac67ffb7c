// The main window's search command and the way from a found schedule back
// to the board.
#include "app/main_window.h"

#include "app/app_context.h"
#include "app/search/search_dialog.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/search_texts.h"

namespace {

constexpr int kMessageScheduleGone = 25;

} // namespace

void MainWindow::registerSearchCommands()
{
    m_commands.add(
        res::Command::Search, [this] { showSearch(); }, [this] { return m_context.hasGroup(); });
}

void MainWindow::showSearch()
{
    if (m_mode != DisplayMode::List && m_mode != DisplayMode::Personal) {
        Prompter::current().show(res::text::searchWrongMode, PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    CSearchDlg dialog(
        m_context.group(), m_context.registry(), m_context.holidays(),
        [this](const ScheduleRecord &record) { jumpToSchedule(record); }, this);
    dialog.exec();
}

void MainWindow::jumpToSchedule(const ScheduleRecord &record)
{
    if (m_mode != DisplayMode::List)
        setMode(DisplayMode::List);
    if (!m_context.group().findByCode(record.memberCode))
        return;
    const auto f = record.start.fields();
    if (!f)
        return;
    goToDate(DateTime::fromFields(f->year, f->month, f->day));
    // The month is read again even when the board showed it already: the
    // schedule may have changed or gone since the search read it.
    refresh();
    if (!m_board->dayView()->flashRecord(record.index))
        Prompter::current().showMessage(kMessageScheduleGone, PromptIcon::Exclamation);
}
