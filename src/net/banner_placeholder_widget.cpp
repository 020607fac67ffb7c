/*
 * Qt widget that draws one horizontally centred image on white, chosen by bannerframe from the
 * display state and a counter that the widget's own timer advances. setDisplayState resets the
 * timer and counter. tick moves the counter and schedules a paint only on the frames bannerframe
 * marks. paintEvent and pictureRect both resolve the image through picture(), so pictureRect tells
 * tests where a paint would draw.
 */
#include "net/banner_placeholder_widget.h"

#include "net/banner_frames.h"

#include <QPainter>
#include <QTimer>

// The pictures live in a resource file of this static library.
static void loadAdPictures()
{
    Q_INIT_RESOURCE(ads);
}

CBannerPlaceHolder::CBannerPlaceHolder(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    loadAdPictures();
    setWindowTitle(QStringLiteral("Banner"));
    m_errorLabel.load(QStringLiteral(":/ads/error_label.png"));
    m_logo.load(QStringLiteral(":/ads/logo.png"));
    m_dotOn.load(QStringLiteral(":/ads/dot_on.png"));
    m_dotOff.load(QStringLiteral(":/ads/dot_off.png"));
    connect(m_timer, &QTimer::timeout, this, &CBannerPlaceHolder::tick);
}

void CBannerPlaceHolder::setDisplayState(int state)
{
    m_timer->stop();
    m_state = state;
    // Every state starts at frame 0, so an error shows its label on the very first paint.
    m_counter = 0;
    if (const int interval = bannerframe::intervalMs(state); interval > 0)
        m_timer->start(interval);
    // repaint paints now, while tick only queues a paint with update.
    repaint();
}

void CBannerPlaceHolder::tick()
{
    m_counter = bannerframe::next(m_state, m_counter);
    if (bannerframe::repaints(m_state, m_counter))
        update();
}

const QImage *CBannerPlaceHolder::picture() const
{
    switch (bannerframe::picture(m_state, m_counter)) {
    case bannerframe::Picture::ErrorLabel:
        return &m_errorLabel;
    case bannerframe::Picture::Logo:
        return &m_logo;
    case bannerframe::Picture::DotOn:
        return &m_dotOn;
    case bannerframe::Picture::DotOff:
        return &m_dotOff;
    case bannerframe::Picture::None:
        break;
    }
    return nullptr;
}

QRect CBannerPlaceHolder::pictureRect() const
{
    const QImage *image = picture();
    // A picture that failed to load counts as nothing drawn, both here and in paintEvent.
    if (!image || image->isNull())
        return {};
    // With a 100-pixel-wide image in a 300-pixel-wide widget: x = 150 - 50 = 100, y = 0.
    return QRect(width() / 2 - image->width() / 2, 0, image->width(), image->height());
}

void CBannerPlaceHolder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (const QImage *image = picture(); image && !image->isNull())
        painter.drawImage(pictureRect().topLeft(), *image);
}
