#pragma once

// The analogue clock of the time popup: its value (an hour hand of 0..11,
// AM or PM, a minute of 0..59), the geometry of its face for a client size,
// and how dragging a hand or stepping with the keys changes the value. The
// hour hand and the minute hand carry into each other across twelve, so a
// drag past the top of the dial moves the day's time on smoothly.
class ClockFace {
public:
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point &) const = default;
    };
    enum class Hand { None, Hour, Minute };

    // The time it stands for, 0..23 and 0..59.
    int hour() const { return m_hour + (m_pm ? 12 : 0); }
    int minute() const { return m_minute; }
    int handHour() const { return m_hour; }
    bool isPm() const { return m_pm; }
    // Any hour: its remainder by 24 decides AM or PM.
    void setTime(int hour, int minute);

    void resize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    Point centre() const { return { m_width / 2, m_height / 2 }; }
    int radius() const { return m_radius; }
    // The face is drawn inside this circle around the centre.
    int clipRadius() const { return m_radius - 2; }
    // Where the twelve hour marks sit.
    int tickRadius() const { return int(0.8 * (m_radius - 2)); }
    int hourLength() const;
    int minuteLength() const;
    int hourPenWidth() const;
    int minutePenWidth() const;

    // The point at an angle (degrees, 0 at twelve, clockwise) and distance.
    Point pointAt(double degrees, double distance) const;
    double hourAngle() const { return m_hour * 30.0 + m_minute * 0.5; }
    double minuteAngle() const { return m_minute * 6.0; }
    Point hourTip() const { return pointAt(hourAngle(), hourLength()); }
    Point minuteTip() const { return pointAt(minuteAngle(), minuteLength()); }

    // The hand whose tip is within 5 pixels of a point (the minute hand
    // first), which a press there takes hold of.
    Hand handAt(Point point) const;
    // Turns a hand towards a point; true when the time changed.
    bool dragTo(Hand hand, Point point);
    // One step of a hand, forwards or backwards, wrapping and carrying.
    void stepHour(int delta);
    void stepMinute(int delta);

    // The popup frame stays square and at least 30 pixels a side.
    static int squareSide(int width, int height);

private:
    int m_hour = 0;
    bool m_pm = false;
    int m_minute = 0;
    int m_width = 0;
    int m_height = 0;
    int m_radius = 0;
};
