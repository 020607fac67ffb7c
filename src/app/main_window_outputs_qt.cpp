// The main window's output commands: the CSV import, the HTML list and
// printing.
#include "app/main_window.h"

#include "app/app_context.h"
#include "app/outputs/board_printer_qt.h"
#include "app/outputs/csv_import_dialog.h"
#include "app/outputs/html_list.h"
#include "app/outputs/print_layout.h"
#include "app/outputs/tor_print_dialog.h"
#include "app/settings.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "board/member_column_widget.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/member_restrictions.h"
#include "platform/process_launcher.h"
#include "platform/prompter.h"
#include "platform/standard_folders.h"

#include <QApplication>
#include <QPrinter>

#include <algorithm>

using res::Command;

namespace {

constexpr int kMessageWholeMonth = 57441;

} // namespace

void MainWindow::registerOutputCommands()
{
    CCommandHandler &c = m_commands;
    // One enable check, shared by the import and HTML list commands.
    const auto hasGroup = [this] { return m_context.hasGroup(); };
    c.add(
        Command::ImportCsv, [this] { importCsv(); }, hasGroup);
    c.add(
        Command::HtmlList, [this] { showHtmlList(); }, hasGroup);
    c.add(
        Command::Print, [this] { printBoard(); },
        [this] {
            // Enabled in the modes printBoard handles: list and personal, and calendar only once
            // the calendar component has been created.
            return m_context.hasGroup()
                && (m_mode == DisplayMode::List || m_mode == DisplayMode::Personal
                    || (m_mode == DisplayMode::Calendar && m_calendar.isCreated()));
        });
}

void MainWindow::importCsv()
{
    // The user name is passed as a callback, so the import reads the current setting when it calls
    // it, not a copy taken now.
    CsvImport::Context context { &m_context.group(), &m_context.extension(), m_restrictions.get(),
        [this] { return m_context.settings().user; }, {} };
    CCsvImportDlg dialog(
        std::move(context), [this] { refresh(); }, this);
    // A negative selection is clamped to index 0, the first member.
    dialog.setMember(std::max(0, selectedMember()));
    dialog.exec();
}

void MainWindow::showHtmlList()
{
    const CGroup &group = m_context.group();
    if (group.members().empty())
        return;
    // Without valid fields for the shown date nothing is written.
    const auto shown = m_context.date().fields();
    if (!shown)
        return;
    int day = 0;
    if (m_mode == DisplayMode::List) {
        const PromptAnswer answer = Prompter::current().showMessage(
            kMessageWholeMonth, PromptIcon::Question, PromptButtons::YesNoCancel);
        if (answer == PromptAnswer::Cancel)
            return;
        // Only list mode asks; Yes keeps day 0 as in the other modes, No takes the shown day, so a
        // board showing the 14th gives day 14.
        day = answer == PromptAnswer::No ? shown->day : 0;
    }
    // The wait cursor covers gathering the input and computing the path; it is restored before the
    // file is written and opened.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    HtmlListInput input;
    input.groupName = group.name();
    input.members = HtmlListInput::membersOf(group);
    input.schedules = m_context.monthSchedules().copies();
    input.year = shown->year;
    input.month = shown->month;
    input.day = day;
    input.types = &m_context.types();
    input.written = DateTime::now();
    const std::string path
        = htmllist::outputPath(m_context.settings().htmlOutputFile, standardfolders::dataHome());
    QApplication::restoreOverrideCursor();
    // The file is opened with the default handler only when writing succeeded.
    if (htmllist::write(path, input))
        processlauncher::openWithDefaultHandler(path);
}

void MainWindow::printBoard()
{
    if (m_mode == DisplayMode::Calendar) {
        // The calendar component prints its own month, for the selected member.
        const GroupMember *member = m_context.group().member(selectedMember());
        const std::string name = member ? member->displayName() : std::string();
        // The pointer passed through intptr_t points into name, which lives until this block
        // returns.
        m_calendar.parseCommand(CalendarComponent::Print, reinterpret_cast<intptr_t>(name.c_str()));
        return;
    }
    // Any other mode prints nothing.
    if (m_mode != DisplayMode::List && m_mode != DisplayMode::Personal)
        return;
    QPrinter printer(QPrinter::HighResolution);
    Settings &settings = m_context.settings();
    CTorPrintDialog dialog(&printer, settings.monoPrint != 0, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The mono choice is stored and saved before printing begins.
    settings.monoPrint = dialog.mono() ? 1 : 0;
    m_context.saveSettings();

    DayView *view = m_board->dayView();
    const GroupMember *member = m_context.group().member(selectedMember());
    BoardPrintJob job;
    job.board = &view->board();
    job.group = &m_context.group();
    job.holidays = &m_context.holidays();
    job.settings = view->board().settings();
    job.title = QString::fromStdString(printTitle(m_mode == DisplayMode::List, m_context.group().name(),
        m_context.date(), member ? member->displayName() : std::string(), DateTime::now()));
    // The member column's share of the window width: a 200 px column in an 800 px window gives
    // 0.25; a zero width or no column gives 0 and avoids dividing by zero.
    job.indexShare = width() > 0 && m_column ? double(m_column->width()) / width() : 0.0;
    // The printed hours follow the visible part of the day view, from its scroll offset, viewport
    // width and pixels per hour.
    job.window = PrintTimeWindow::fromView(
        m_board->horizontalScroll(), view->viewport()->width(), job.settings.pixelPerHour);
    job.mono = settings.monoPrint != 0;
    job.palette = palette();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ::printBoard(printer, job);
    QApplication::restoreOverrideCursor();
}
