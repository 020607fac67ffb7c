/*
 * Paints and drives the type picker, leaving all sizing and hit-testing to TypePickerLayout.
 * metrics() gathers the type count, palette flag, longest name width and style sizes. The
 * constructor sizes the window with no desktop limit, and showUnder rebuilds the layout with the
 * work area's height before showing. Resizes refit the scroll bar, and painting and input offset
 * by its value. A choice from a click or Enter goes through report(), which calls the callback and
 * closes the window.
 */
#include "board/popups/type_picker_widget.h"

#include "board/popups/colour_palette_grid.h"
#include "board/popups/colour_popup_widget.h"
#include "board/qt/colour_ref_qt.h"
#include "board/popups/popup_placement_qt.h"
#include "board/qt/qt_strings.h"
#include "group/type_palette.h"
#include "res/dialog_texts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <qdrawutil.h>

namespace {
constexpr int kFrame = 2;
}

TypePickerWidget::TypePickerWidget(
    const TypePalette &types, const QFont &font, Chosen chosen, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_types(types)
    , m_font(font)
    , m_chosen(std::move(chosen))
    , m_layout(TypePickerLayout::Metrics {})
{
    setWindowTitle(qs(res::dialog::typePickerTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Only the size is changed, so the configured family is kept.
    m_font.setPointSizeF(10.5);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    // Every scroll repaints, since paintEvent reads the bar's value.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    // A desktop height of 0 means no height cap yet; showUnder replaces this layout.
    m_layout = TypePickerLayout(metrics(0));
    resize(m_layout.width(), m_layout.windowHeight());
}

TypePickerLayout::Metrics TypePickerWidget::metrics(int desktopHeight) const
{
    TypePickerLayout::Metrics m;
    m.typeCount = int(m_types.names().size());
    m.showPalette = m_types.showPalette();
    const int longest = m_types.longestEntry();
    m.longestNameWidth
        = longest < 0 ? 0 : QFontMetrics(m_font).horizontalAdvance(qs(m_types.names()[size_t(longest)]));
    m.frameWidth = kFrame;
    m.frameHeight = kFrame;
    m.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m.desktopHeight = desktopHeight;
    return m;
}

void TypePickerWidget::showUnder(const QWidget *button)
{
    const QPoint corner = button->mapToGlobal(QPoint(0, button->height()));
    // The layout is rebuilt here because only now is the work area under the button known.
    m_layout = TypePickerLayout(metrics(workAreaAt(corner).height()));
    resize(m_layout.width(), m_layout.windowHeight());
    showPickerUnder(this, button);
}

void TypePickerWidget::resizeEvent(QResizeEvent *)
{
    // The bar is shown only when the content is taller than the window.
    fitPickerScrollBar(m_scrollBar, this, m_layout.maxScroll(), m_layout.maxScroll() > 0);
}

int TypePickerWidget::scroll() const
{
    // A hidden bar counts as no scroll, whatever value it last held.
    return m_scrollBar->isVisible() ? m_scrollBar->value() : 0;
}

void TypePickerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setFont(m_font);
    const int offset = -scroll();
    const auto &swatches = m_types.swatches();
    for (size_t i = 0; i < m_types.names().size(); ++i) {
        const int top = offset + TypePickerLayout::kRowHeight * int(i);
        if (int(i) == m_highlight)
            painter.fillRect(
                0, top, width(), TypePickerLayout::kRowHeight, palette().color(QPalette::Highlight));
        // When there are fewer swatches than names, a fixed rectangle is used.
        const TypePalette::Rect s = i < swatches.size() ? swatches[i] : TypePalette::Rect { 10, 5, 50, 20 };
        const QRect swatch(s.left, s.top + offset, s.right - s.left, s.bottom - s.top);
        painter.fillRect(swatch, qColour(m_types.colours()[i]));
        qDrawShadeRect(&painter, swatch, palette(), true, 1);
        painter.setPen(
            palette().color(int(i) == m_highlight ? QPalette::HighlightedText : QPalette::ButtonText));
        painter.drawText(QRect(swatch.right() + 10, top, width(), TypePickerLayout::kRowHeight),
            Qt::AlignLeft | Qt::AlignVCenter, qs(m_types.names()[i]));
    }
    if (m_types.showPalette())
        paintColourPalette(painter, palette(), 0, offset + m_layout.listHeight(), 0xFFFFFFFF);
}

void TypePickerWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Only rows highlight; hovering over the palette or past the rows clears the highlight to −1.
    const int row = m_layout.rowAt(event->position().toPoint().y(), scroll());
    if (row != m_highlight) {
        m_highlight = row;
        update();
    }
}

void TypePickerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const TypePickerLayout::Pick pick = m_layout.pickAt(at.x(), at.y(), scroll());
    // The palette cell is checked before the row, matching pickAt.
    if (pick.paletteIndex >= 0)
        report(ColourPaletteGrid::colour(pick.paletteIndex));
    else if (pick.row >= 0)
        report(m_types.colours()[size_t(pick.row)]);
}

void TypePickerWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        m_highlight = m_layout.moved(m_highlight, event->key() == Qt::Key_Down);
        update();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with no highlighted row does nothing.
        if (m_highlight >= 0 && m_highlight < int(m_types.colours().size()))
            report(m_types.colours()[size_t(m_highlight)]);
        return;
    case Qt::Key_Escape:
        // Escape closes the picker without reporting a colour.
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TypePickerWidget::report(uint32_t colour)
{
    if (m_chosen)
        m_chosen(colour);
    // The picker is deleted on close, so nothing may touch it after this call.
    close();
}
