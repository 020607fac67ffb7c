/*
 * Shows the typical schedules as a frameless pop-up list and turns a click, Enter or the key E
 * into one callback, then closes. TypicalPickerLayout does all the row arithmetic from the Metrics
 * that the widget builds from the font, the style and the work area. Painting and hit testing both
 * shift rows by scroll(), so they agree on which row is where. m_highlight is shared by the mouse,
 * the keys and paintEvent, and m_closing makes activation and the close on focus loss happen only
 * once.
 */
#include "board/popups/typical_picker_widget.h"

#include "board/qt/colour_ref_qt.h"
#include "board/popups/popup_placement_qt.h"
#include "board/qt/qt_strings.h"
#include "group/typical_schedules.h"
#include "res/dialog_texts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {
constexpr int kFrame = 2;
}

TypicalPickerWidget::TypicalPickerWidget(const TypicalSchedules &typicals, const QFont &font, Chosen chosen,
    OpenEditor openEditor, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_typicals(typicals)
    , m_font(font)
    , m_chosen(std::move(chosen))
    , m_openEditor(std::move(openEditor))
    , m_layout(TypicalPickerLayout::Metrics {})
{
    setWindowTitle(qs(res::dialog::typicalPickerTitle));
    // The widget deletes itself once closed, so each path that ends in close() also ends its life.
    setAttribute(Qt::WA_DeleteOnClose);
    // Tracking makes mouseMoveEvent fire without a pressed button, which is what lets the
    // highlight follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    // The layout starts from empty Metrics because metrics() needs style() on a built widget. It
    // is then rebuilt here; with a desktop height of 0, scrolls() is false and the window takes
    // its full content height until showUnder.
    m_layout = TypicalPickerLayout(metrics(0, 0));
    resize(m_layout.width(), m_layout.windowHeight());
}

TypicalPickerLayout::Metrics TypicalPickerWidget::metrics(int desktopWidth, int desktopHeight) const
{
    TypicalPickerLayout::Metrics m;
    m.entryCount = int(m_typicals.entries().size());
    const int last = m_typicals.lastNonEmpty();
    // The measured text is the last non-empty entry's, or the editor label's when lastNonEmpty()
    // is negative because no entry has text.
    const QString widest
        = last < 0 ? qs(res::dialog::typicalPickerEdit) : qs(m_typicals.entries()[size_t(last)].text);
    m.textWidth = QFontMetrics(m_font).horizontalAdvance(widest);
    m.frameHeight = kFrame;
    m.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m.desktopWidth = desktopWidth;
    m.desktopHeight = desktopHeight;
    return m;
}

void TypicalPickerWidget::showUnder(const QWidget *button)
{
    // The work area is taken at the point just under the button's bottom-left corner, and its
    // height caps the window. For example, 40 entries need 2 + 1000 + 30 = 1032 px; on a 768 px
    // area the window is 768 px and can scroll 264 px.
    const QRect area = workAreaAt(button->mapToGlobal(QPoint(0, button->height())));
    m_layout = TypicalPickerLayout(metrics(area.width(), area.height()));
    resize(m_layout.width(), m_layout.windowHeight());
    showPickerUnder(this, button);
}

void TypicalPickerWidget::resizeEvent(QResizeEvent *)
{
    fitPickerScrollBar(m_scrollBar, this, m_layout.maxScroll(), m_layout.scrolls());
}

int TypicalPickerWidget::scroll() const
{
    // A hidden bar counts as no scroll, whatever value it holds.
    return m_scrollBar->isVisible() ? m_scrollBar->value() : 0;
}

void TypicalPickerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setFont(m_font);
    const int offset = -scroll();
    // Text stops 20 px short of the right edge, and also short of the scroll bar when the bar
    // shows.
    const int textRight = width() - 20 - (m_scrollBar->isVisible() ? m_scrollBar->width() : 0);
    for (int row = 0; row < m_layout.rowCount(); ++row) {
        const int top = offset + TypicalPickerLayout::kRowHeight * row;
        const bool lit = row == m_highlight;
        if (lit)
            painter.fillRect(
                0, top, width(), TypicalPickerLayout::kRowHeight, palette().color(QPalette::Highlight));
        const QRect text(10, top + 2, textRight - 10, 20);
        if (row == m_layout.editorRow()) {
            painter.setPen(palette().color(lit ? QPalette::HighlightedText : QPalette::ButtonText));
            QString label = qs(res::dialog::typicalPickerEdit);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, label);
            continue;
        }
        // editorRow() equals the entry count, so every row before it is a valid entry index.
        const TypicalSchedules::Entry &entry = m_typicals.entries()[size_t(row)];
        // Each text is shown in its own colour, as the schedule will be.
        painter.fillRect(QRect(4, top + 6, 3, 13), qColour(entry.colour));
        painter.setPen(palette().color(lit ? QPalette::HighlightedText : QPalette::ButtonText));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, qs(entry.text));
    }
}

void TypicalPickerWidget::mouseMoveEvent(QMouseEvent *event)
{
    // rowAt gives -1 off the rows, which clears the highlight; a repaint happens only when the row
    // changes.
    const int row = m_layout.rowAt(event->position().toPoint().y(), scroll());
    if (row != m_highlight) {
        m_highlight = row;
        update();
    }
}

void TypicalPickerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    activate(m_layout.rowAt(event->position().toPoint().y(), scroll()));
}

void TypicalPickerWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        m_highlight = m_layout.moved(m_highlight, event->key() == Qt::Key_Down);
        update();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With nothing highlighted (-1), Enter does nothing.
        activate(m_highlight);
        return;
    case Qt::Key_E:
        // E opens the editor whatever row is highlighted.
        activate(m_layout.editorRow());
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TypicalPickerWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Losing activation while shown closes the list once; m_closing also stops this while
    // activate() is already closing it.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !m_closing) {
        m_closing = true;
        close();
    }
}

void TypicalPickerWidget::activate(int row)
{
    if (row < 0 || m_closing)
        return;
    // This is set before hide(), because hiding can take away activation, and changeEvent must not
    // close the widget while the callback below is still running.
    m_closing = true;
    // Closed first: the editor is modal and the list would be stale under it.
    hide();
    if (row == m_layout.editorRow()) {
        if (m_openEditor)
            m_openEditor();
    } else if (m_chosen) {
        const TypicalSchedules::Entry &entry = m_typicals.entries()[size_t(row)];
        m_chosen(entry.colour, entry.text);
    }
    close();
}
