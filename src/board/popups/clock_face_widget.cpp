/*
 * Draws a ClockFace and turns mouse drags and arrow keys into changes of its time. A resize passes
 * the widget's size to the face and masks the widget to the face's circle. Painting reads the
 * face's geometry and hand angles. A press picks a hand with handAt, moves turn it with dragTo,
 * and a release lets it go. Each change made by the user goes through changed(), which repaints
 * and hands the 24-hour time to the registered callback; setTime only repaints.
 */
#include "board/popups/clock_face_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {
const char kTitle[] = "Velmora Clock";

// Converts the face's plain point into a QPoint, so ClockFace itself stays free of Qt types.
QPoint qPoint(ClockFace::Point p)
{
    return QPoint(p.x, p.y);
}
} // namespace

ClockFaceWidget::ClockFaceWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    // StrongFocus lets the face take the keyboard by click or Tab, which the arrow keys need.
    setFocusPolicy(Qt::StrongFocus);
}

void ClockFaceWidget::setTime(int hour, int minute)
{
    // A value set from outside repaints but does not call the changed callback; only drags and
    // keys report.
    m_face.setTime(hour, minute);
    update();
}

void ClockFaceWidget::setBackground(const QPixmap &background)
{
    m_background = background;
    update();
}

void ClockFaceWidget::resizeEvent(QResizeEvent *)
{
    m_face.resize(width(), height());
    const ClockFace::Point c = m_face.centre();
    // clipRadius is radius − 2, so a radius under 3 would give an empty or negative ellipse; the
    // floor of 1 keeps the mask non-empty.
    const int r = std::max(1, m_face.clipRadius());
    // Outside this circle the widget is neither painted nor hit by the mouse, so the parent shows
    // through in the corners.
    setMask(QRegion(c.x - r, c.y - r, 2 * r, 2 * r, QRegion::Ellipse));
}

void ClockFaceWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Button));
    else
        painter.drawPixmap(rect(), m_background);

    const QColor ink = palette().color(QPalette::ButtonText);
    // The rim of the face, so it stands out from a frame of the same colour.
    const ClockFace::Point c = m_face.centre();
    // One pixel inside the clip radius, so the whole width of the 1-pixel rim pen lies inside the
    // mask.
    const int rim = m_face.clipRadius() - 1;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawEllipse(QPoint(c.x, c.y), rim, rim);
    // The hour marks sit on the tick circle; a mark at the rim itself would
    // fall outside the face's clip.
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    const int r = m_face.tickRadius();
    for (int tick = 0; tick < 12; ++tick)
        painter.drawLine(qPoint(m_face.pointAt(tick * 30.0, r - 1)), qPoint(m_face.pointAt(tick * 30.0, r)));

    const auto hand = [&](double degrees, int length, int pen) {
        painter.setPen(QPen(ink, pen, Qt::SolidLine, Qt::RoundCap));
        // From the tip through the centre to a tenth of the length beyond.
        painter.drawLine(
            qPoint(m_face.pointAt(degrees, length)), qPoint(m_face.pointAt(degrees + 180.0, length * 0.1)));
    };
    // The hour hand is drawn first, so the minute hand lies on top where the two cross.
    hand(m_face.hourAngle(), m_face.hourLength(), m_face.hourPenWidth());
    hand(m_face.minuteAngle(), m_face.minuteLength(), m_face.minutePenWidth());
}

void ClockFaceWidget::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on an editable face can take hold of a hand.
    if (!m_editable || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // handAt gives None when no tip is near, so later moves are ignored until a press lands on a
    // tip.
    m_dragging = m_face.handAt({ at.x(), at.y() });
}

void ClockFaceWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // dragTo returns false when the point leaves the time unchanged, so the callback runs only on
    // a real change.
    if (m_dragging != ClockFace::Hand::None && m_face.dragTo(m_dragging, { at.x(), at.y() }))
        changed();
}

void ClockFaceWidget::mouseReleaseEvent(QMouseEvent *)
{
    // A release of any button ends the drag.
    m_dragging = ClockFace::Hand::None;
}

void ClockFaceWidget::keyPressEvent(QKeyEvent *event)
{
    // With editing off, every key goes to QWidget, so the parent can still handle it.
    if (!m_editable)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
        m_face.stepMinute(1);
        break;
    case Qt::Key_Down:
        m_face.stepMinute(-1);
        break;
    case Qt::Key_Right:
        m_face.stepHour(1);
        break;
    case Qt::Key_Left:
        m_face.stepHour(-1);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    // Each of the four arrow keys reports, because a step always wraps or carries to a new time.
    changed();
}

void ClockFaceWidget::changed()
{
    update();
    // The callback is optional; without one the change only repaints.
    if (m_changed)
        m_changed(m_face.hour(), m_face.minute());
}
