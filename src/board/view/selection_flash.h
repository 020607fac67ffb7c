#pragma once

#include <cstdint>

class DayScheduleList;

// Draws attention to a bar selected from outside the view (a search result):
// on a 60 ms tick the bar turns black with white text and white with black
// text by turns, and after 30 ticks (about 1.8 seconds) it has its own
// colours again. The item's colours are never changed; the view asks which
// colours to paint while the flash runs.
class SelectionFlash {
public:
    static constexpr int kTickMs = 60;
    static constexpr int kLastTick = 30;

    struct Colours {
        uint32_t bar = 0; // COLORREF
        uint32_t text = 0;
    };

    // Starts on an item; a flash still running on another item ends at once.
    void start(const DayScheduleList *list, int index);
    void stop();
    // One tick; false when the flash has ended.
    bool tick();

    bool isRunning() const { return m_list != nullptr; }
    bool isOn(const DayScheduleList *list, int index) const
    {
        return m_list && list == m_list && index == m_index;
    }
    const DayScheduleList *list() const { return m_list; }
    int index() const { return m_index; }
    int ticks() const { return m_ticks; }
    // The colours of the flashing item after the ticks so far; false before
    // the first tick and after the last, when it shows its own.
    bool colours(Colours &out) const;

private:
    const DayScheduleList *m_list = nullptr;
    int m_index = -1;
    int m_ticks = 0;
};
