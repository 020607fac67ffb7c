#pragma once

#include "board/popups/clock_face.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

// "Velmora Clock": the round face of the clock popup. Its hands can be
// dragged, or stepped with the keys (Up and Down the minute hand, Left and
// Right the hour hand); every change repaints it and reports the time. With
// editing off it serves as a plain clock elsewhere.
class ClockFaceWidget : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(int hour, int minute)>;

    explicit ClockFaceWidget(QWidget *parent = nullptr);

    void setTime(int hour, int minute);
    int hour() const { return m_face.hour(); }
    int minute() const { return m_face.minute(); }
    void setEditable(bool editable) { m_editable = editable; }
    void setChanged(Changed changed) { m_changed = std::move(changed); }
    // A picture stretched over the face instead of the plain fill.
    void setBackground(const QPixmap &background);

    const ClockFace &face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void changed();

    ClockFace m_face;
    ClockFace::Hand m_dragging = ClockFace::Hand::None;
    bool m_editable = true;
    Changed m_changed;
    QPixmap m_background;
};
