// draw_ad_pictures: draws the four pictures of the banner placeholder into a
// folder (src/res/ads): the error label, the logo and the two indicator dots.
// Run once by hand when their look changes; the PNG files are kept in the tree.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage errorLabel()
{
    QImage image = canvas(84, 12);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(0xcc, 0x11, 0x11));
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("広告取得エラー"));
    return image;
}

QImage logo()
{
    QImage image = canvas(112, 45);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A small board: three rows with coloured bars, then the name.
    p.setPen(QPen(QColor(0x44, 0x55, 0x77), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 4.5, 30, 36), 3, 3);
    const QColor bars[] = { QColor(0x4a, 0x90, 0xd9), QColor(0xe8, 0x8a, 0x2e), QColor(0x5c, 0xb8, 0x5c) };
    const int starts[] = { 5, 11, 7 };
    const int lengths[] = { 14, 15, 20 };
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(bars[i]);
        p.drawRect(QRectF(starts[i], 10 + i * 10, lengths[i], 6));
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x33, 0x44, 0x66));
    p.drawText(QRect(35, 8, 77, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Plannora"));
    font.setPixelSize(9);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(0x77, 0x80, 0x90));
    p.drawText(QRect(36, 26, 76, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("schedule board"));
    return image;
}

QImage dot(const QColor &colour)
{
    QImage image = canvas(9, 9);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 7, 7));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: draw_ad_pictures FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const bool saved = errorLabel().save(folder + "error_label.png") && logo().save(folder + "logo.png")
        && dot(QColor(0x3a, 0x7b, 0xd5)).save(folder + "dot_on.png")
        && dot(QColor(0xb8, 0xc4, 0xd6)).save(folder + "dot_off.png");
    return saved ? 0 : 1;
}
