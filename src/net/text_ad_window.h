#pragma once

#include "net/text_ad_rotation.h"

#include <QWidget>
#include <functional>

class QTimer;

// The line of text ads shown when the program has no embedded browser: one
// ad at a time, its link text in blue; a click on the link opens the ad's
// address in the user's web browser. The ads rotate on a timer.
class CTextAdWindow : public QWidget {
    Q_OBJECT
public:
    using Opener = std::function<void(const std::string &address)>;

    // face: the configured face name, drawn at 12 pixels.
    explicit CTextAdWindow(const QString &face, QWidget *parent = nullptr);
    ~CTextAdWindow() override;

    // New text ads and the rotation interval in milliseconds (0 or less: no
    // rotation); restarts at the first ad.
    void refresh(const TextAdInfo &info);
    // The timer's step.
    void showNext();

    const TextAdRotation &rotation() const { return m_rotation; }
    // The clickable area of the shown ad (empty when there is none).
    QRect linkRect() const;
    bool rotating() const;
    // How a click opens an address (the desktop's handler unless set).
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    textad::LinkArea area() const;

    QFont m_font;
    TextAdRotation m_rotation;
    QTimer *m_timer;
    Opener m_opener;
};
