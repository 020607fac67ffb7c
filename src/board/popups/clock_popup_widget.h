#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class ClockFaceWidget;

// "Velmora Popup Clock": the frame of the clock popup under a time button.
// The round face fills it; the corners outside the face show the time. The
// frame stays square while it is resized, and its size is kept in the
// settings by the opener.
class ClockPopupWidget : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(int hour, int minute)>;
    using SizeKeeper = std::function<void(uint32_t packedSize)>;

    static constexpr uint32_t kDefaultPackedSize = 9830550; // 150 × 150

    ClockPopupWidget(int hour, int minute, Changed changed, uint32_t packedSize = kDefaultPackedSize,
        QWidget *parent = nullptr);

    void setSizeKeeper(SizeKeeper keeper) { m_keeper = std::move(keeper); }
    ClockFaceWidget *faceWidget() const { return m_face; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ClockFaceWidget *m_face = nullptr;
    SizeKeeper m_keeper;
};
