/*
 * start and stop set the item and reset the count, tick advances the count up to kLastTick, and
 * colours reads the phase from the count.
 */
#include "board/view/selection_flash.h"

void SelectionFlash::start(const DayScheduleList *list, int index)
{
    m_list = list;
    m_index = index;
    m_ticks = 0;
}

void SelectionFlash::stop()
{
    m_list = nullptr;
    m_index = -1;
    m_ticks = 0;
}

bool SelectionFlash::tick()
{
    if (!m_list)
        return false;
    if (m_ticks >= kLastTick) {
        stop();
        return false;
    }
    ++m_ticks;
    return true;
}

bool SelectionFlash::colours(Colours &out) const
{
    if (!m_list || m_ticks == 0)
        return false;
    // Tick n (counted from 0) has been shown after n + 1 ticks.
    const int shown = m_ticks - 1;
    // After the first tick, shown is 0: a white bar with black text; the next tick turns it black.
    if (shown % 2 == 1)
        out = { 0x000000, 0xFFFFFF };
    else
        out = { 0xFFFFFF, 0x000000 };
    return true;
}
