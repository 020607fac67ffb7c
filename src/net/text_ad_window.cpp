/*
 * Draws the rotation's shown ad as three runs of text on a white field and turns clicks on its
 * link into opening its page. refresh hands the ads to the TextAdRotation and restarts the QTimer,
 * whose timeout calls showNext, and each step repaints. Painting and hit-testing both measure the
 * three texts with the same 12-pixel font, so the area from area() lines up with what paintEvent
 * drew.
 */
#include "net/text_ad_window.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kFontPixels = 12;
constexpr int kSideInset = 5;
constexpr int kBottomInset = 2;

QString qs(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

CTextAdWindow::CTextAdWindow(const QString &face, QWidget *parent)
    : QWidget(parent)
    , m_font(face)
    , m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Banner"));
    m_font.setPixelSize(kFontPixels);
    setMouseTracking(true);
    connect(m_timer, &QTimer::timeout, this, &CTextAdWindow::showNext);
    // The default opener parses the address in strict mode. setOpener can replace it, and
    // mousePressEvent calls it only for addresses isWebAddress accepts.
    m_opener
        = [](const std::string &address) { QDesktopServices::openUrl(QUrl(qs(address), QUrl::StrictMode)); };
}

CTextAdWindow::~CTextAdWindow()
{
    m_timer->stop();
}

void CTextAdWindow::refresh(const TextAdInfo &info)
{
    // Stopping first means a non-positive interval leaves the rotation stopped rather than running
    // on at the old interval.
    m_timer->stop();
    m_rotation.setAds(info.ads);
    m_rotation.refresh();
    update();
    // A zero interval would turn the rotation into a busy loop: no rotation then.
    if (info.windowValue > 0)
        m_timer->start(info.windowValue);
}

void CTextAdWindow::showNext()
{
    m_rotation.showNext();
    update();
}

bool CTextAdWindow::rotating() const
{
    return m_timer->isActive();
}

QSize CTextAdWindow::sizeHint() const
{
    // The height is one text line, plus the 8 pixels of top margin, plus the 8 the link area adds
    // below the text, plus the bottom inset.
    return QSize(200, QFontMetrics(m_font).height() + textad::kTextTop + 8 + kBottomInset);
}

textad::LinkArea CTextAdWindow::area() const
{
    const QFontMetrics metrics(m_font);
    const TextAd &ad = m_rotation.shown();
    const int tallest = metrics.height();
    return textad::linkArea(metrics.horizontalAdvance(qs(ad.before)), metrics.horizontalAdvance(qs(ad.link)),
        metrics.horizontalAdvance(qs(ad.after)), tallest, ad.flag);
}

QRect CTextAdWindow::linkRect() const
{
    const textad::LinkArea a = area();
    return a.isEmpty() ? QRect() : QRect(a.left, a.top, a.width, a.height);
}

void CTextAdWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.fillRect(rect().adjusted(kSideInset, 0, -kSideInset, -kBottomInset), Qt::white);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const TextAd &ad = m_rotation.shown();
    int x = textad::kTextLeft;
    // drawText takes a baseline, so the ascent is added to put the top of the text at kTextTop,
    // where area() starts the link area.
    const int baseline = textad::kTextTop + metrics.ascent();
    const std::pair<const std::string *, QColor> parts[]
        = { { &ad.before, Qt::black }, { &ad.link, Qt::blue }, { &ad.after, Qt::black } };
    // Each run starts where the previous one's advance ended, the same sums linkArea uses for the
    // link's left edge.
    for (const auto &[text, colour] : parts) {
        const QString shown = qs(*text);
        painter.setPen(colour);
        painter.drawText(x, baseline, shown);
        x += metrics.horizontalAdvance(shown);
    }
}

void CTextAdWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (area().contains(p.x(), p.y()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CTextAdWindow::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !area().contains(p.x(), p.y()))
        return;
    const std::string address = m_rotation.shown().page;
    if (textad::isWebAddress(address) && m_opener)
        m_opener(address);
}
