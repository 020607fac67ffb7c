#pragma once

#include <QWidget>

struct Settings;
class QSpinBox;

// One page of the options sheet: copies the settings into its controls,
// says whether its input may be kept (showing why not), and copies the
// controls back.
class OptionsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void load(const Settings &settings) = 0;
    // False (after the user was told why) while the page may not be left.
    virtual bool validate() = 0;
    virtual void store(Settings &settings) const = 0;

protected:
    // A number box whose typed value the page checks itself.
    QSpinBox *numberBox(int width = 64);
    // Whether the box holds a value from low to high; else the range
    // message, and the box takes the focus.
    static bool rangeAccepted(QSpinBox *box, int low, int high);
};
