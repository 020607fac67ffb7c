#pragma once

#include "board/model/board_settings.h"
#include "board/model/day_geometry.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

class QPainter;

// The hour labels above the day view, 20 pixels high: "1" to the hour of the
// close time, each centred on its hour's grid line, in 12-hour form with
// Twelve. It scrolls across with the view (setScroll).
class TimeRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 20;
    static constexpr int kFontPoints = 10;

    explicit TimeRuler(QWidget *parent = nullptr);

    void setOptions(const BoardSettings &settings);
    int scroll() const { return m_scroll; }
    // The label of hour d (1..24).
    static QString label(int hour, bool twelve);
    // The cell a label is centred in, in content pixels.
    static QRect cell(int hour, int pixelPerHour);
    // Paints the labels into a band of any device: the band's left edge
    // shows content x = scroll of the geometry's time axis.
    static void paintLabels(QPainter &p, const QRect &band, const DayGeometry &geometry, bool twelve,
        const QFont &font, const QPalette &palette, int scroll);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // The day view's horizontal scroll position, in content pixels.
    void setScroll(int x);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DayGeometry m_geometry;
    bool m_twelve = false;
    QFont m_font;
    int m_scroll = 0;
};
