#pragma once

#include "board/popups/type_picker_layout.h"

#include <QFont>
#include <QWidget>
#include <cstdint>
#include <functional>

class QScrollBar;
class TypePalette;

// "Type": the pop-up list of the loaded type colours, with the 64-colour
// palette below when the type file allows it. Moving the mouse highlights
// a row, Up and Down move round the rows, Enter or a click reports the
// colour and closes the list.
class TypePickerWidget : public QWidget {
    Q_OBJECT
public:
    using Chosen = std::function<void(uint32_t colour)>;

    // font: the configured display font; the names are shown at 10.5 points.
    TypePickerWidget(const TypePalette &types, const QFont &font, Chosen chosen, QWidget *parent = nullptr);

    // Sizes the list for the desktop and opens it under the button.
    void showUnder(const QWidget *button);
    int highlight() const { return m_highlight; }
    const TypePickerLayout &layout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TypePickerLayout::Metrics metrics(int desktopHeight) const;
    void report(uint32_t colour);
    int scroll() const;

    const TypePalette &m_types;
    QFont m_font;
    Chosen m_chosen;
    TypePickerLayout m_layout;
    QScrollBar *m_scrollBar = nullptr;
    int m_highlight = -1;
};
