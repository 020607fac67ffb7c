/*
 * Holds the time shown by an analogue clock as a 12-hour position plus an AM/PM flag, and derives
 * the face's geometry from its size. Dragging a hand or stepping carries over into the hour and
 * flips AM and PM across twelve.
 */
#include "board/popups/clock_face.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void ClockFace::setTime(int hour, int minute)
{
    // Any hour is taken modulo 24, so -1 becomes 23, which is 11 PM.
    hour = ((hour % 24) + 24) % 24;
    m_pm = hour >= 12;
    m_hour = m_pm ? hour - 12 : hour;
    m_minute = std::clamp(minute, 0, 59);
}

void ClockFace::resize(int width, int height)
{
    m_width = width;
    m_height = height;
    m_radius = int(0.45 * width);
}

int ClockFace::hourLength() const
{
    return int(0.6 * (m_radius - 2));
}

int ClockFace::minuteLength() const
{
    return int(0.9 * (m_radius - 2));
}

int ClockFace::hourPenWidth() const
{
    return std::min(3, std::max(1, std::min(m_width, m_height) / 20));
}

int ClockFace::minutePenWidth() const
{
    return std::min(2, std::max(1, std::min(m_width, m_height) / 50));
}

ClockFace::Point ClockFace::pointAt(double degrees, double distance) const
{
    const double radians = degrees * std::numbers::pi / 180.0;
    const Point c = centre();
    // Angles run clockwise from twelve. Because y grows downwards, the cosine is subtracted, so 90
    // degrees points right.
    return { c.x + int(std::floor(std::sin(radians) * distance)),
        c.y - int(std::floor(std::cos(radians) * distance)) };
}

ClockFace::Hand ClockFace::handAt(Point point) const
{
    const auto near
        = [&point](Point tip) { return std::abs(point.x - tip.x) <= 5 && std::abs(point.y - tip.y) <= 5; };
    // The minute tip is tested first, so it wins where both tips are within 5 pixels of the point.
    if (near(minuteTip()))
        return Hand::Minute;
    if (near(hourTip()))
        return Hand::Hour;
    return Hand::None;
}

bool ClockFace::dragTo(Hand hand, Point point)
{
    const Point c = centre();
    const double dx = point.x - c.x;
    const double dy = point.y - c.y;
    if (hand == Hand::None || (dx == 0 && dy == 0))
        return false;
    // atan2(dx, -dy) measures clockwise from twelve. A point straight to the right of the centre
    // gives 90 degrees, which is minute 15 or hour 3.
    double degrees = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360.0;
    const int before = hour() * 60 + m_minute;
    if (hand == Hand::Minute) {
        const int minute = std::min(59, int(degrees * 60.0 / 360.0));
        // A jump from the first ten minutes to the last ten means the hand was dragged back past
        // twelve, so the hour drops by one. The opposite jump raises it by one.
        if (m_minute < 10 && minute > 50)
            stepHour(-1);
        else if (m_minute > 50 && minute < 10)
            stepHour(1);
        m_minute = minute;
    } else {
        const int next = std::min(11, int(degrees * 12.0 / 360.0));
        // When the hour hand crosses twelve in either direction, between 11 and 0 or 1, AM and PM
        // flip.
        if ((m_hour == 0 || m_hour == 1) && next == 11)
            m_pm = !m_pm;
        else if (m_hour == 11 && (next == 0 || next == 1))
            m_pm = !m_pm;
        m_hour = next;
    }
    return hour() * 60 + m_minute != before;
}

void ClockFace::stepHour(int delta)
{
    int next = m_hour + delta;
    // Passing twelve either way turns AM into PM and back.
    while (next > 11) {
        next -= 12;
        m_pm = !m_pm;
    }
    while (next < 0) {
        next += 12;
        m_pm = !m_pm;
    }
    m_hour = next;
}

void ClockFace::stepMinute(int delta)
{
    int next = m_minute + delta;
    // Each 60 minutes over or under carries one hour through stepHour, which flips AM and PM at
    // twelve. For example, 11:50 PM plus 15 minutes becomes 12:05 AM.
    while (next > 59) {
        next -= 60;
        stepHour(1);
    }
    while (next < 0) {
        next += 60;
        stepHour(-1);
    }
    m_minute = next;
}

int ClockFace::squareSide(int width, int height)
{
    // The result is the larger side, and never less than 30.
    return std::max(30, std::max(width, height));
}
