#pragma once

#include "board/popups/calendar_grid.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class HolidayCalendar;

// "Velmora Calendar": a month calendar under a date button. Days are
// coloured by the holiday calendar; the arrows step a month; releasing
// over a day reports its date and closes the popup.
class CalendarPopupWidget : public QWidget {
    Q_OBJECT
public:
    using Chosen = std::function<void(int year, int month, int day)>;
    // The popup's size as kept in the settings: (width << 16) | height.
    using SizeKeeper = std::function<void(uint32_t packedSize)>;

    static constexpr uint32_t kDefaultPackedSize = 11796630; // 180 × 150

    // year 0: today. packedSize: the size kept from last time (0: default).
    CalendarPopupWidget(const HolidayCalendar &calendar, int year, int month, int day, Chosen chosen,
        uint32_t packedSize = kDefaultPackedSize, QWidget *parent = nullptr);

    // Called with the size when the popup closes, unless minimised.
    void setSizeKeeper(SizeKeeper keeper) { m_keeper = std::move(keeper); }

    const CalendarGrid &grid() const { return m_grid; }

    // A kept size with no width or height gives the fallback.
    static QSize unpackSize(uint32_t packed, uint32_t fallback = kDefaultPackedSize);
    static uint32_t packSize(const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    const HolidayCalendar &m_calendar;
    CalendarGrid m_grid;
    Chosen m_chosen;
    SizeKeeper m_keeper;
    CalendarGrid::Hit m_pressed = CalendarGrid::Hit::None;
};
