/*
 * Draws the strip of hour labels. setOptions derives the geometry, the clock form and the font
 * from the settings, and setScroll follows the day view. paintEvent passes all of this to the
 * static paintLabels, which other devices can call as well.
 */
#include "board/view/time_ruler_widget.h"

#include <QPaintEvent>
#include <QPainter>

TimeRuler::TimeRuler(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An opaque paint event holds because paintLabels first fills the whole band.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setOptions(BoardSettings());
}

void TimeRuler::setOptions(const BoardSettings &settings)
{
    m_geometry = DayGeometry(settings);
    m_twelve = settings.twelve;
    m_font = QFont(QString::fromStdString(settings.font));
    m_font.setPointSize(kFontPoints);
    update();
}

QString TimeRuler::label(int hour, bool twelve)
{
    // In 12-hour form, 12 stays 12 and other hours are taken mod 12: 13 becomes 1.
    return QString::number(twelve && hour != 12 ? hour % 12 : hour);
}

QRect TimeRuler::cell(int hour, int pixelPerHour)
{
    // The cell is one hour wide and centred on hour × pixelPerHour: at 60 pixels per hour, hour 2
    // spans x 90 to 150.
    const int left = hour * pixelPerHour - pixelPerHour / 2;
    const int right = (hour + 1) * pixelPerHour - pixelPerHour / 2;
    return QRect(left, 0, right - left, kHeight);
}

QSize TimeRuler::sizeHint() const
{
    return QSize(m_geometry.contentWidth(), kHeight);
}

QSize TimeRuler::minimumSizeHint() const
{
    return QSize(0, kHeight);
}

void TimeRuler::setScroll(int x)
{
    if (x == m_scroll)
        return;
    m_scroll = x;
    update();
}

void TimeRuler::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setClipRect(event->rect());
    paintLabels(p, rect(), m_geometry, m_twelve, m_font, palette(), m_scroll);
}

void TimeRuler::paintLabels(QPainter &p, const QRect &band, const DayGeometry &geometry, bool twelve,
    const QFont &font, const QPalette &palette, int scroll)
{
    p.fillRect(band, palette.color(QPalette::Button));
    p.setFont(font);
    p.setPen(palette.color(QPalette::ButtonText));
    // Labels are drawn only where they meet the clip; without clipping, the whole band counts.
    const QRect clip = p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : band;
    // Labels run from hour 1 up to the hour that contains the close minute; hour 0 gets no label.
    const int lastHour = geometry.closeMinute() / 60;
    for (int hour = 1; hour <= lastHour; ++hour) {
        QRect r = cell(hour, geometry.pixelPerHour()).translated(band.left() - scroll, band.top());
        r.setHeight(band.height());
        if (r.intersects(clip))
            p.drawText(r, Qt::AlignCenter, label(hour, twelve));
    }
}
