#pragma once

#include "board/edit/drag_machine.h"
#include "board/edit/schedule_edit.h"
#include "board/model/board_settings.h"
#include "board/model/day_board.h"
#include "board/model/day_scroll.h"
#include "board/view/current_time_cross.h"
#include "board/view/day_painter_qt.h"
#include "board/view/selection_flash.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// The day view: rows down (members in the list mode, days in the personal
// mode), the 24 hours across, every schedule a bar in its row. What is shown
// and where comes from its DayBoard; the view paints it, scrolls, shows tips,
// selects by click and runs the blinking current-time cross and the
// selection flash.
//
// Painting covers only the rows and bars that meet the update region, and a
// scroll moves the pixels already painted, so boards of a thousand members
// scroll as smoothly as small ones. Qt's backing store is the off-screen
// bitmap; NoMemDC changes nothing.
//
// The member column scrolls with the view:
//   connect(view, &DayView::verticalScrollChanged, column, &MemberIndexColumn::setVerticalOffset);
//   connect(view, &DayView::rowsChanged, ...) // then read rowCount(), rowHeight(), days(), selectedRow()
// and shows its edit panel over the view with setMemberEditPanelShown().
class DayView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit DayView(QWidget *parent = nullptr);
    ~DayView() override;

    // New settings: re-places every item, keeps the time at the left edge
    // when the scale changes, and restarts the cross. The first call takes
    // the horizontal position from settings.viewport.
    void setOptions(const BoardSettings &settings);
    const BoardSettings &options() const { return m_board.settings(); }

    // New data of the displayed month (the group, the month or a refresh
    // changed): selection, pins and the flash start afresh, except after an
    // edit by the mouse, which keeps them. Follow with setView.
    void loadData(bool hasGroup, std::vector<StoredText> memberCodes, std::vector<ScheduleItem> month,
        std::vector<ReferenceMonths::Member> references = {});
    // Mode, date and shown member; places every item, restarts the cross and
    // in the personal mode brings the date's row into view (toMonthEnd: the
    // view went back a month and Pms asks for the month's last days).
    void setView(BoardMode mode, const DateTime &date, int shownMember, const HolidayCalendar *holidays,
        bool toMonthEnd = false);

    DayBoard &board() { return m_board; }
    const DayBoard &board() const { return m_board; }

    int horizontalScroll() const { return m_scroll.x(); }
    int verticalScroll() const { return m_scroll.y(); }
    int rowHeight() const { return m_board.geometry().rowHeight(); }
    int rowCount() const { return m_board.rowCount(); }
    BoardMode mode() const { return m_board.mode(); }
    // The shown member (list mode) or the displayed day's row (personal mode).
    int selectedRow() const { return m_board.selectedRow(); }
    // The personal mode's day rows with their labels and colours.
    const std::vector<MonthDays::Day> &days() const { return m_board.days(); }

    // While the member column's edit panel lies over the view, the view
    // shows only its background.
    void setMemberEditPanelShown(bool shown);
    bool isMemberEditPanelShown() const { return m_editPanelShown; }

    // The clock of the current-time cross (tests and screenshots).
    void setClock(std::function<DateTime()> now);
    bool isCrossShown() const { return m_cross.isShown(); }
    bool isFlashing() const { return m_flash.isRunning(); }

    // A request of the keyboard or the frame, as the scroll bars make them.
    void scrollBy(DayScroll::Action action);

    // Mouse editing writes through this context (the open group, its
    // member rules, the user name). Without a group the view only selects.
    void setEditContext(ScheduleEdit::Context context);
    const DragMachine &drag() const { return m_drag; }

    // Paints the view's content as it stands into a painter, from the view's
    // current scroll position (the update region given in view coordinates).
    void paintContent(QPainter &painter, const QRect &update);

public slots:
    void setHorizontalScroll(int x);
    void setVerticalScroll(int y);
    void scrollRowIntoView(int row);
    // Shows the cross again for its three blinks (after a date change, a
    // refresh or new options).
    void restartCross();
    // "コピーを開始" and "移動を開始": the selected bar follows the mouse from
    // now on and the next left-button release drops it.
    void startCarry(bool copy);
    // A schedule from the clipboard in hand: shown on the displayed date in
    // the first row, it follows the mouse (from the centre of the window)
    // and the next left-button release adds it for the member (list mode)
    // or the day (personal mode) it is dropped on. False when the view
    // cannot take it (no group, a drag under way, the calendar mode).
    bool startPaste(const ScheduleRecord &record);
    bool isPasting() const { return m_pasted.has_value(); }
    // Brings the selected bar to the front or sends it to the back.
    void pinSelection(bool toFront);
    // Selects the schedule stored at this index of the month file, scrolls
    // its row into view and flashes it; false when it is not on the board.
    bool flashRecord(int fileIndex);

signals:
    void horizontalScrollChanged(int x);
    void verticalScrollChanged(int y);
    // The rows changed: their number, height or kind (mode, date, data).
    void rowsChanged();
    void selectionChanged();
    // A move, copy or time change was written to the month file: the frame
    // reloads the month so that the board shows what the file now holds.
    void scheduleEdited();
    // A band was drawn across the background and the member takes new
    // schedules: the registration dialog opens for this member and day with
    // these times (minutes of the day), tentative when the member's rule
    // allows no more.
    void createRequested(const QByteArray &memberCode, int year, int month, int day, int startMinute,
        int endMinute, bool tentative);

    // A right click on a bar without a drag: the frame opens the schedule's
    // menu at this screen point (the bar is already selected).
    void contextMenuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyScroll();
    void syncScrollBars();
    void updateLayout();
    void updateFonts();
    void showDayRow();
    void repaintContent(const BoardRect &rect);
    void repaintContent(const std::vector<BoardRect> &rects);
    void repaintCross();
    void crossTick();
    void flashTick();
    void showTip();

    // Mouse editing.
    bool pressRight(QMouseEvent *event);
    DragMachine::Options dragOptions() const;
    void dragTo(const QPoint &client);
    // confirm: the mouse asks before writing; the drop menu's commands do not.
    void finishDrag(const DragEdit &edit, bool confirm = true);
    void dropWithMenu(const QPoint &client);
    void cancelDrag();
    void autoScrollTick();
    void updateCursor(const QPoint &client);
    BoardRect indicatorRect() const;
    void repaintDrag(const BoardRect &area);

    DayPaintOverlay paintOverlay() const;
    void paintHint(QPainter &p) const;

    DayBoard m_board;
    DayScroll m_scroll;
    int m_shownX = 0; // the position the viewport's pixels were painted at
    int m_shownY = 0;
    bool m_viewportRestored = false;
    bool m_syncing = false; // the scroll bars are being set from m_scroll
    bool m_resyncPending = false;
    // The personal view's date row waits for the view's real size when its
    // date was set before the view was first shown.
    bool m_dayRowPending = false;
    bool m_toMonthEnd = false;
    bool m_editPanelShown = false;
    QFont m_barFont;
    QFont m_hintFont;

    std::function<DateTime()> m_now;
    CurrentTimeCross m_cross;
    CurrentTimeCross::Lines m_crossLines;
    QTimer m_crossTimer;

    SelectionFlash m_flash;
    QTimer m_flashTimer;

    QTimer m_tipTimer;
    QPoint m_tipPoint;

    DragMachine m_drag;
    std::unique_ptr<ScheduleEdit> m_editor;
    ScheduleEdit::Context m_editContext;
    QTimer m_autoScrollTimer;
    QPoint m_dragPoint; // the last client point of the drag
    bool m_rightDrag = false; // the bar in hand was pressed with the right button
    std::optional<ScheduleItem> m_pasted; // the pasted schedule in hand
    // What the next load keeps after an edit written by the mouse.
    struct KeptArrangement {
        DayScheduleList::Arrangement arrangement;
        int replacedIndex = -1;
        int replacementIndex = -1;
    };
    std::optional<KeptArrangement> m_keptAfterEdit;
    BoardRect m_shownIndicator; // where the drag time was last painted
};
