#pragma once

#include "board/model/board_rect.h"
#include "board/model/day_geometry.h"

// What a finished drag asks for: a new schedule over a band, a schedule
// moved, copied or with one end changed, or a refusal the user is told
// about. Times are minutes of the day (0 .. 23:59); row is the row of the
// target (a member in the list mode, a day in the personal mode).
struct DragEdit {
    enum class Kind {
        None, // nothing changes (a click, a cancel, a drop outside the rows)
        Create, // open the registration dialog for the band
        Move,
        Copy,
        Resize, // the dragged end's new time; the other is -1 (kept as stored)
        ZeroLength, // an end was dragged onto the other: nothing may be written
    };
    Kind kind = Kind::None;
    int sourceIndex = -1; // the item of the list the drag began on
    int row = -1;
    int startMinute = 0;
    int endMinute = 0;

    bool operator==(const DragEdit &) const = default;
};

// The mouse editing of the day view, without the view: which drag is under
// way, where its bar (or band) lies in content pixels, and what its release
// writes. The view feeds it presses, moves, Ctrl changes and the release,
// paints what it says, and hands the resulting DragEdit to the write path.
//
// The machine never touches the board's items: the bar in hand and the
// dragged end live here until the release, so a cancel (Escape, the mouse
// taken away) leaves every item exactly as it was.
//
// States: none; creating (a band across the background); moving and copying
// (a bar in hand; Ctrl switches between them while it is held); resizing the
// start or the end of the selected bar. A press on a bar holds it, but it
// leaves its place only once the mouse has gone more than 5 pixels.
class DragMachine {
public:
    enum class State { None, Creating, Moving, Copying, ResizingStart, ResizingEnd };

    // Pixels the mouse must travel (strictly more) before a held bar moves.
    static constexpr int kDragThreshold = 5;
    // Durations held beyond this many minutes (a year) count as this long.
    static constexpr int kLongestDuration = 366 * 24 * 60;
    // A band this wide or narrower creates nothing.
    static constexpr int kMinimumBand = 5;

    // The time of day at a content x, snapped: whole minutes truncated,
    // byFive to the five minutes below, byFiveEx pulls 5 and 55 to the full
    // hour and 25 and 35 to the half hour; left of 0:00 is 0:00 and from
    // 24:00 on is 23:59. Minutes of the day.
    static int timeOfX(int x, int pixelPerHour, bool byFive, bool byFiveEx);

    struct Options {
        DayGeometry geometry;
        int rowCount = 0;
        bool byFive = true;
        bool byFiveEx = true;
        bool personal = false; // rows are days: the drop's row is the one under the bar's top
    };

    DragMachine();
    explicit DragMachine(Options options);
    void setOptions(const Options &options) { m_options = options; }
    const Options &options() const { return m_options; }

    State state() const { return m_state; }
    bool isActive() const { return m_state != State::None; }
    bool isResizing() const { return m_state == State::ResizingStart || m_state == State::ResizingEnd; }
    bool holdsBar() const { return m_state == State::Moving || m_state == State::Copying; }
    // A held bar has passed the threshold: the bar in hand is drawn, and
    // while moving (not copying) its source is hidden.
    bool isDragging() const { return holdsBar() && m_started; }
    bool hidesSource() const { return m_state == State::Moving && m_started; }
    int sourceIndex() const { return m_sourceIndex; }

    // Press on the background at content (x, y): a band starts when the
    // point lies left of the close time and within the rows. False (and
    // nothing starts) otherwise.
    bool pressBackground(int x, int y);
    // Press on a bar: it is held with the grab offset; ctrl copies.
    // startMinute and endMinute are the schedule's times of day, duration
    // its length in minutes (which may run past its day).
    void pressBar(
        int x, int y, int index, const BoardRect &bar, int startMinute, int durationMinutes, bool ctrl);
    // The commands that start a copy or a move of the selected bar: held as
    // if pressed at its top-left corner, and moving at once.
    void startCarry(
        int x, int y, int index, const BoardRect &bar, int startMinute, int durationMinutes, bool copy);
    // A pasted schedule (source index -1) in hand: its bar held 10 pixels
    // right of and below its top-left corner, moving at once to follow the
    // mouse at content (x, y).
    static constexpr int kPasteGrab = 10;
    void startPaste(int x, int y, const BoardRect &bar, int startMinute, int durationMinutes);
    // Press on an end of the selected bar (true: its start).
    void pressEnd(int x, bool start, int index, const BoardRect &bar, int startMinute, int endMinute);

    // The mouse moved to content (x, y) with the button down. Returns what
    // to repaint (empty when nothing changed).
    BoardRect move(int x, int y);
    // Ctrl went down or up: a moving bar becomes a copy and back. Returns
    // true when the state changed (the source is shown or hidden again).
    bool setCtrl(bool down);

    // The button went up at content (x, y): the edit the drag asks for, and
    // the machine is idle again.
    DragEdit release(int x, int y);
    // Escape or the mouse taken away: nothing is written. Returns what to
    // repaint.
    BoardRect cancel();

    // Where to draw: the bar in hand, the dragged bar, or the band (empty
    // when none); what repaint covers is grown by 3 pixels.
    BoardRect shownBar() const;
    // The time the drag indicator shows: the dragged end, the moving edge of
    // the band, or the bar in hand's start; -1 without a drag.
    int indicatorMinute() const;
    // The content x of the indicator (the edge it follows).
    int indicatorX() const;

private:
    int snapped(int x) const;
    void reset();

    Options m_options;
    State m_state = State::None;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_started = false;
    int m_sourceIndex = -1;
    BoardRect m_savedBar; // the source bar as pressed
    BoardRect m_bar; // where the bar (or band) is now
    int m_grabX = 0;
    int m_grabY = 0;
    int m_startMinute = 0;
    int m_endMinute = 0;
    int m_duration = 0;
    int m_anchorX = 0; // the band's fixed edge
    bool m_towardsRight = true;
};
