#pragma once

#include <QImage>
#include <QWidget>

class QTimer;

// Stands where the banner goes while no banner can be shown: two dots in
// turn while the first fetch runs (state 1), a flashing red label after an
// error (state 2), the logo when there is nothing to show (state 3).
class CBannerPlaceHolder : public QWidget {
    Q_OBJECT
public:
    explicit CBannerPlaceHolder(QWidget *parent = nullptr);

    // Stops the running timer, starts the state's own and repaints at once.
    void setDisplayState(int state);
    int displayState() const { return m_state; }
    int counter() const { return m_counter; }
    // One tick of the timer (called by it; tests call it directly).
    void tick();
    // The picture a paint draws now (the rectangle is in widget coordinates;
    // empty when nothing is drawn).
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage *picture() const;

    QImage m_errorLabel;
    QImage m_logo;
    QImage m_dotOn;
    QImage m_dotOff;
    int m_state = 1;
    int m_counter = 0;
    QTimer *m_timer;
};
