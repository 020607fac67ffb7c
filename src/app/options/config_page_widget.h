/*
 * Declares the general options page. It keeps the chosen colour as a plain 32-bit value apart from
 * the swatch that shows it, holds an anchor for the colour popup, and gives accessors to its
 * controls.
 */
#pragma once

#include "app/options/options_page_widget.h"
#include "board/popups/popup_anchor_qt.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "一般": the user name, the default colour, dragging, refresh, weekend
// colours, the cross, the confirmation and the ruler's clock.
class CConfigPage : public OptionsPage {
    Q_OBJECT
public:
    explicit CConfigPage(QWidget *parent = nullptr);

    void load(const Settings &settings) override;
    bool validate() override;
    void store(Settings &settings) const override;

    uint32_t colour() const { return m_colour; }
    // Stores the colour and repaints the swatch; it is also the popup's callback.
    void setColour(uint32_t colour);
    QSpinBox *intervalBox() const { return m_interval; }
    QLineEdit *userEdit() const { return m_user; }
    QPushButton *colourButton() const { return m_change; }
    QCheckBox *randomBox() const { return m_random; }

private:
    QCheckBox *check(std::string_view text);

    // The value store writes to defColor; the swatch only displays it.
    uint32_t m_colour = 0;
    QLineEdit *m_user = nullptr;
    QLabel *m_swatch = nullptr;
    QPushButton *m_change = nullptr;
    QCheckBox *m_random = nullptr;
    QCheckBox *m_byFive = nullptr;
    QCheckBox *m_byFiveEx = nullptr;
    QCheckBox *m_pms = nullptr;
    QCheckBox *m_autoRefresh = nullptr;
    QSpinBox *m_interval = nullptr;
    QCheckBox *m_saturday = nullptr;
    QCheckBox *m_sunday = nullptr;
    QCheckBox *m_cross = nullptr;
    QCheckBox *m_confirm = nullptr;
    QComboBox *m_twelve = nullptr;
    // Holds the colour popup open between clicks of the change button.
    PopupAnchor m_popup;
};
