#pragma once

#include "board/qt/qt_strings.h"

#include <QBoxLayout>
#include <QPushButton>

#include <string_view>

// A button of the column between a dialog's two lists: appended to the
// column, and never taking Enter from the dialog's OK.
inline QPushButton *addColumnButton(QWidget *owner, QBoxLayout *column, std::string_view text)
{
    auto *button = new QPushButton(qs(text), owner);
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}
