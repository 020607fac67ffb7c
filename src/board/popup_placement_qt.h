#pragma once

#include <QRect>

class QWidget;

// Places a popup or a picker window under the button that opens it, inside
// the work area of the screen at the button's corner (PopupPlacement).
void placePopupUnder(QWidget *popup, const QWidget *button);
void placePickerUnder(QWidget *picker, const QWidget *button);
// The work area of the screen holding a point of the desktop.
QRect workAreaAt(const QPoint &point);
