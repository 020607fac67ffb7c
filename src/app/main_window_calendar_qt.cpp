// The calendar display mode: the calendar component draws the month inside
// the main window in place of the board, and is told the group, the date
// and the area it may use.
#include "app/main_window.h"

#include "app/app_context.h"
#include "app/companion_programs.h"
#include "board/board_widget.h"
#include "group/c_group.h"
#include "platform/registry.h"

namespace {

// Show and hide, as the component takes them.
constexpr intptr_t kShow = 5;
constexpr intptr_t kHide = 0;

} // namespace

bool MainWindow::enterCalendarMode()
{
    // The component lies where its program was installed, else beside ours.
    const std::string folder
        = m_context.registry()
              .string(RegistryRoot::LocalMachine, companion::appPathsKey(companion::kAlmanor), "Path")
              .value_or(std::string());
    if (!m_calendar.create(folder, m_context.programFolder(), this))
        return false;
    showCalendarView();
    return true;
}

void MainWindow::showCalendarView()
{
    using Code = CalendarComponent::Code;
    if (m_context.hasGroup()) {
        const std::string &path = m_context.group().path();
        m_calendar.parseCommand(Code::OpenGroup, reinterpret_cast<intptr_t>(path.c_str()));
    }
    double date = m_context.date().oleDate();
    m_calendar.parseCommand(Code::SetDate, 0, &date);
    if (const auto f = m_context.date().fields())
        m_calendar.parseCommand(Code::SetDay, f->day);
    const QRect area = m_board->geometry();
    CalendarComponent::Rect rect { area.left(), area.top(), area.right() + 1, area.bottom() + 1 };
    m_calendar.parseCommand(Code::SetClientRect, 0, &rect);
    m_calendar.parseCommand(Code::Show, kShow);
}

void MainWindow::leaveCalendarMode()
{
    m_calendar.parseCommand(CalendarComponent::Code::Show, kHide);
}
