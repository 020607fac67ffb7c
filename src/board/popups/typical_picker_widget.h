#pragma once

#include "board/popups/typical_picker_layout.h"

#include <QFont>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QScrollBar;
class TypicalSchedules;

// "Typical": the pop-up list of the loaded typical schedules, with a last
// row (or the key E) that opens the typical-schedule editor. A choice
// reports the entry's colour and text; the list closes after any choice and
// when it loses the focus.
class TypicalPickerWidget : public QWidget {
    Q_OBJECT
public:
    using Chosen = std::function<void(uint32_t colour, const std::string &text)>;
    using OpenEditor = std::function<void()>;

    TypicalPickerWidget(const TypicalSchedules &typicals, const QFont &font, Chosen chosen,
        OpenEditor openEditor, QWidget *parent = nullptr);

    void showUnder(const QWidget *button);
    int highlight() const { return m_highlight; }
    const TypicalPickerLayout &layout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TypicalPickerLayout::Metrics metrics(int desktopWidth, int desktopHeight) const;
    void activate(int row);
    int scroll() const;

    const TypicalSchedules &m_typicals;
    QFont m_font;
    Chosen m_chosen;
    OpenEditor m_openEditor;
    TypicalPickerLayout m_layout;
    QScrollBar *m_scrollBar = nullptr;
    int m_highlight = -1;
    bool m_closing = false;
};
