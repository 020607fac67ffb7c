#pragma once

#include <QRect>

class QScrollBar;
class QWidget;

// Places a popup or a picker window under the button that opens it, inside
// the work area of the screen at the button's corner (PopupPlacement).
void placePopupUnder(QWidget *popup, const QWidget *button);
void placePickerUnder(QWidget *picker, const QWidget *button);
// Places a sized picker under its button, shows it and gives it the keyboard.
void showPickerUnder(QWidget *picker, const QWidget *button);
// Lays a picker's scroll bar along its right edge over the scroll range.
void fitPickerScrollBar(QScrollBar *bar, QWidget *picker, int maxScroll, bool visible);
// The work area of the screen holding a point of the desktop.
QRect workAreaAt(const QPoint &point);
