/*
 * Frames a ClockFaceWidget in a square tool window, draws the current time in the corners the
 * round face leaves uncovered, and passes the face's changes on to the opener. The starting size
 * is a packed value unpacked with CalendarPopupWidget's helper. On close, the current size is
 * packed the same way and handed to the size keeper.
 */
#include "board/popups/clock_popup_widget.h"

#include "board/popups/calendar_popup_widget.h"
#include "board/popups/clock_face.h"
#include "board/popups/clock_face_widget.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPainter>

namespace {
const char kTitle[] = "Velmora Popup Clock";
}

ClockPopupWidget::ClockPopupWidget(
    int hour, int minute, Changed changed, uint32_t packedSize, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    // The window deletes itself when closed, so any pointer kept to it must be a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(30, 30);
    m_face = new ClockFaceWidget(this);
    m_face->setTime(hour, minute);
    // Wraps the opener's callback: the corner text is repainted first, then the time is forwarded
    // if a callback was given.
    m_face->setChanged([this, changed = std::move(changed)](int h, int m) {
        update(); // the time in the corners
        if (changed)
            changed(h, m);
    });
    const QSize kept = CalendarPopupWidget::unpackSize(packedSize, kDefaultPackedSize);
    // squareSide turns the stored width and height into one side of at least 30 pixels.
    const int side = ClockFace::squareSide(kept.width(), kept.height());
    resize(side, side);
    m_face->setFocus();
}

void ClockPopupWidget::resizeEvent(QResizeEvent *)
{
    const int side = ClockFace::squareSide(width(), height());
    // A non-square size is corrected by a second resize. Its own resizeEvent then lays out the
    // face, so the face is only ever given a square.
    if (width() != side || height() != side) {
        resize(side, side);
        return;
    }
    m_face->setGeometry(rect());
}

void ClockPopupWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    painter.setPen(palette().color(QPalette::WindowText));
    // The time is drawn top-left with its baseline one pixel below the font's ascent; for 9:05 PM
    // it reads "21:05 ".
    painter.drawText(2, painter.fontMetrics().ascent() + 1,
        QString::asprintf("%d:%02d ", m_face->hour(), m_face->minute()));
}

void ClockPopupWidget::closeEvent(QCloseEvent *event)
{
    // A minimized window's size is not stored.
    if (m_keeper && !isMinimized())
        m_keeper(CalendarPopupWidget::packSize(size()));
    QWidget::closeEvent(event);
}
