/*
 * Converts Qt widgets and screens into PopupPlacement rectangles and applies the result to the
 * window. It also fits a picker's scroll bar to its window.
 */
#include "board/popups/popup_placement_qt.h"

#include "board/popups/popup_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace {

PopupPlacement::Rect rectOf(const QRect &r)
{
    // The right and bottom edges are exclusive (left + width), unlike QRect::right(), which is
    // left + width − 1.
    return { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
}

PopupPlacement::Rect buttonRect(const QWidget *button)
{
    // Global coordinates are used, since the result is compared with the desktop's work area.
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    return rectOf(QRect(topLeft, button->size()));
}

void place(QWidget *window, const PopupPlacement::Rect &r)
{
    window->resize(r.width(), r.height());
    window->move(r.left, r.top);
}

} // namespace

QRect workAreaAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // When no screen is found at all, a 1024 × 768 area is assumed.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void placePopupUnder(QWidget *popup, const QWidget *button)
{
    const PopupPlacement::Rect b = buttonRect(button);
    // The work area is taken at the button's bottom-left corner, where the popup starts.
    const QRect area = workAreaAt(QPoint(b.left, b.bottom));
    place(popup, PopupPlacement::underButton(b, popup->width(), popup->height(), rectOf(area)));
}

void placePickerUnder(QWidget *picker, const QWidget *button)
{
    const PopupPlacement::Rect b = buttonRect(button);
    const QRect area = workAreaAt(QPoint(b.left, b.bottom));
    place(picker, PopupPlacement::pickerUnderButton(b, picker->width(), picker->height(), rectOf(area)));
}

void showPickerUnder(QWidget *picker, const QWidget *button)
{
    placePickerUnder(picker, button);
    picker->show();
    picker->activateWindow();
    picker->setFocus();
}

void fitPickerScrollBar(QScrollBar *bar, QWidget *picker, int maxScroll, bool visible)
{
    const int width = picker->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The bar is as wide as the style's scroll-bar extent and runs the full height of the picker's
    // right edge.
    bar->setGeometry(picker->width() - width, 0, width, picker->height());
    bar->setRange(0, maxScroll);
    // One page is one window height, so a click in the track scrolls by a window of rows.
    bar->setPageStep(picker->height());
    bar->setVisible(visible);
}
