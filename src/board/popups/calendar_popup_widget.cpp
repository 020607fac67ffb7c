/*
 * Draws the calendar popup on top of a CalendarGrid, which holds the month, the selection and the
 * geometry; the widget only paints and turns mouse events into grid calls. A press records what it
 * hit, so that target can be drawn sunken, and selects a pressed day. A release steps the month,
 * or reports the day through the chosen callback and closes. Closing hands the size to the keeper
 * and deletes the widget.
 */
#include "board/popups/calendar_popup_widget.h"

#include "group/holiday_calendar.h"

#include <QCloseEvent>
#include <QDate>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <qdrawutil.h>

namespace {

const char kTitle[] = "Velmora Calendar";

QRect qRect(const CalendarGrid::Rect &r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

CalendarPopupWidget::CalendarPopupWidget(const HolidayCalendar &calendar, int year, int month, int day,
    Chosen chosen, uint32_t packedSize, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_calendar(calendar)
    , m_chosen(std::move(chosen))
{
    setWindowTitle(QString::fromLatin1(kTitle));
    // Closing deletes the popup, so a pointer to it must not be used once a day has been chosen.
    setAttribute(Qt::WA_DeleteOnClose);
    if (year == 0) {
        const QDate today = QDate::currentDate();
        year = today.year();
        month = today.month();
        day = today.day();
    }
    m_grid.setDate(year, month, day);
    const QSize size = unpackSize(packedSize);
    resize(size);
    // The grid is sized here as well, so it matches the widget before any resize event arrives.
    m_grid.resize(size.width(), size.height());
}

QSize CalendarPopupWidget::unpackSize(uint32_t packed, uint32_t fallback)
{
    // If either half is zero the fallback is used: 0 and (200 << 16) alone both fall back, while
    // (200 << 16) | 160 gives 200 × 160.
    if ((packed >> 16) == 0 || (packed & 0xFFFF) == 0)
        packed = fallback;
    return QSize(int(packed >> 16), int(packed & 0xFFFF));
}

uint32_t CalendarPopupWidget::packSize(const QSize &size)
{
    return uint32_t(size.width() & 0xFFFF) << 16 | uint32_t(size.height() & 0xFFFF);
}

void CalendarPopupWidget::resizeEvent(QResizeEvent *)
{
    m_grid.resize(width(), height());
}

void CalendarPopupWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    const QColor text = pal.color(QPalette::WindowText);
    painter.fillRect(rect(), pal.color(QPalette::Window));
    // The etched line under the header.
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(5, CalendarGrid::kHeaderLine, width() - 5, CalendarGrid::kHeaderLine);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(5, CalendarGrid::kHeaderLine + 1, width() - 5, CalendarGrid::kHeaderLine + 1);

    painter.setPen(Qt::NoPen);
    painter.setBrush(text);
    const QRect previous = qRect(m_grid.previousArrow());
    const QRect next = qRect(m_grid.nextArrow());
    // The previous arrow is a triangle pointing left and the next arrow a triangle pointing right,
    // both filled in the text colour.
    painter.drawPolygon(QPolygon({ QPoint(previous.right(), previous.top()),
        QPoint(previous.left(), previous.center().y()), QPoint(previous.right(), previous.bottom()) }));
    painter.drawPolygon(QPolygon({ QPoint(next.left(), next.top()), QPoint(next.right(), next.center().y()),
        QPoint(next.left(), next.bottom()) }));
    painter.setBrush(Qt::NoBrush);
    // While the button is down, a pressed arrow gets a sunken frame one pixel outside its box.
    if (m_pressed == CalendarGrid::Hit::Previous)
        qDrawShadeRect(&painter, previous.adjusted(-1, -1, 1, 1), pal, true, 1);
    if (m_pressed == CalendarGrid::Hit::Next)
        qDrawShadeRect(&painter, next.adjusted(-1, -1, 1, 1), pal, true, 1);

    painter.setPen(text);
    const QRect title(20, 2, next.left() - 24, 20);
    painter.drawText(title, Qt::AlignRight | Qt::AlignVCenter,
        QStringLiteral("%1年%2月").arg(m_grid.year()).arg(m_grid.month()));

    QFont font = this->font();
    font.setPixelSize(std::max(1, m_grid.fontHeight()));
    // The numbers are narrow, as the day cells are often wider than tall.
    font.setStretch(
        std::clamp(int(m_grid.fontWidth() * 2 * 100 / std::max(1, m_grid.fontHeight())), 50, 100));
    painter.setFont(font);
    const int days = QDate(m_grid.year(), m_grid.month(), 1).daysInMonth();
    for (int day = 1; day <= days; ++day) {
        const QRect cell = qRect(m_grid.cell(m_grid.cellOfDay(day)));
        switch (CalendarGrid::dayColour(m_calendar, m_grid.year(), m_grid.month(), day)) {
        case CalendarGrid::DayColour::Holiday:
            painter.setPen(QColor(255, 0, 0));
            break;
        case CalendarGrid::DayColour::Saturday:
            painter.setPen(QColor(0, 0, 255));
            break;
        default:
            painter.setPen(text);
        }
        painter.drawText(cell, Qt::AlignCenter, QString::number(day));
        // The selected day is framed only in the month it was chosen in, because selectedDay gives
        // 0 for any other month.
        if (day == m_grid.selectedDay())
            qDrawShadeRect(&painter, cell, pal, true, 1);
    }
}

void CalendarPopupWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    int day = 0;
    m_pressed = m_grid.hitTest(at.x(), at.y(), &day);
    if (m_pressed == CalendarGrid::Hit::Day)
        m_grid.select(day);
    update();
}

void CalendarPopupWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    int day = 0;
    // The release point is tested again. Pressing on one day and releasing on another chooses the
    // second day, and a release over no target does nothing.
    const CalendarGrid::Hit hit = m_grid.hitTest(at.x(), at.y(), &day);
    m_pressed = CalendarGrid::Hit::None;
    update();
    if (hit == CalendarGrid::Hit::Previous) {
        // At either end of the range stepMonth refuses and the month stays the same.
        m_grid.stepMonth(-1);
    } else if (hit == CalendarGrid::Hit::Next) {
        m_grid.stepMonth(1);
    } else if (hit == CalendarGrid::Hit::Day) {
        m_grid.select(day);
        if (m_chosen)
            m_chosen(m_grid.year(), m_grid.month(), day);
        close();
    }
}

void CalendarPopupWidget::closeEvent(QCloseEvent *event)
{
    // This runs for every close, including the one after a day is chosen, so the size is kept then
    // too.
    if (m_keeper && !isMinimized())
        m_keeper(packSize(size()));
    QWidget::closeEvent(event);
}
