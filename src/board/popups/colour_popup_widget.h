#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QPainter;

// "Velmora Color": the 64-colour palette under the colour button of the
// schedule dialogs. The cell of the opener's current colour is outlined;
// a click reports the colour under it and closes the palette.
class ColourPopupWidget : public QWidget {
    Q_OBJECT
public:
    using Chosen = std::function<void(uint32_t colour)>;

    ColourPopupWidget(uint32_t current, Chosen chosen, QWidget *parent = nullptr);

    uint32_t currentColour() const { return m_current; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    uint32_t m_current;
    Chosen m_chosen;
};

// Paints the 64 cells from (x, y), outlining the cell of the current colour.
void paintColourPalette(QPainter &painter, const QPalette &palette, int x, int y, uint32_t current);
