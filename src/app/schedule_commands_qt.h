#pragma once

#include "app/command_handler.h"
#include "board/edit/schedule_edit.h"
#include "board/edit/schedule_form.h"

#include <functional>
#include <string_view>

class AppContext;
class DayView;
class MemberRestrictions;
class QPoint;
class QWidget;
struct ScheduleItem;
struct ScheduleRecord;

// The frame's commands on schedules: a new one drawn on the board, change,
// delete, confirm, the property sheet, cut, copy and paste, front and back,
// and the menu of a bar. They act on the day view's selection and reload the
// board after a write.
class ScheduleCommands {
public:
    // What the commands need of the main window.
    struct Frame {
        QWidget *window = nullptr; // parent of the dialogs and menus
        std::function<DayView *()> view; // nullptr until the board exists
        std::function<bool()> showsBars; // the list or the personal mode
        std::function<void()> refresh; // reads the month anew and redraws
        std::function<void()> updateCommandStates;
    };

    ScheduleCommands(AppContext &context, MemberRestrictions &restrictions, Frame frame);

    void registerWith(CCommandHandler &commands);

    // The write path of the day view's mouse and keyboard editing.
    ScheduleEdit::Context editContext();
    // The registration dialog for a new schedule drawn on the board.
    void create(const ScheduleRecord &record);
    // The menu of a right click on the selected bar.
    void showMenu(const QPoint &globalPos);

    // The selected schedule, in a mode that shows bars; nullptr for none.
    const ScheduleItem *selected() const;
    bool hasSelection() const { return selected() != nullptr; }

private:
    // The registration dialog; true when it wrote something.
    bool runDialog(ScheduleForm::Mode mode, const ScheduleRecord &record);
    void change();
    void remove();
    void confirmTentative();
    void showSheet();
    void copy(bool cut);
    void paste();
    // The schedule's delete key lets it be changed or deleted; otherwise the
    // refusal is shown (when there is one) and false returned.
    bool mayChange(const ScheduleRecord &record, std::string_view refusal);
    // The delete transaction of a schedule, without a question.
    void removeWithoutQuestion(const ScheduleRecord &record);

    AppContext &m_context;
    MemberRestrictions &m_restrictions;
    Frame m_frame;
    CCommandHandler *m_commands = nullptr;
};
