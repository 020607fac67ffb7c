#pragma once

#include "app/options/options_page_widget.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "その他": the screen's captions, the chart program preferred by F11 and
// the HTML list's file.
class CConfig2Page : public OptionsPage {
    Q_OBJECT
public:
    // captions: the three parts of the setting `Captions` as they stand.
    explicit CConfig2Page(std::vector<std::string> captions, QWidget *parent = nullptr);

    void load(const Settings &settings) override;
    bool validate() override;
    void store(Settings &settings) const override;

    // The three captions as edited, joined by tabs as the setting keeps them.
    std::string captionsSetting() const;

    QComboBox *captionChoice() const { return m_captionChoice; }
    QLineEdit *captionEdit() const { return m_caption; }
    QComboBox *canvasBox() const { return m_canvas; }
    QLineEdit *htmlEdit() const { return m_html; }
    QCheckBox *htmlDefaultBox() const { return m_htmlDefault; }
    QPushButton *showDefaultButton() const { return m_showDefault; }

private:
    std::vector<std::string> m_captions;
    QComboBox *m_captionChoice = nullptr;
    QLineEdit *m_caption = nullptr;
    QComboBox *m_canvas = nullptr;
    QLineEdit *m_html = nullptr;
    QCheckBox *m_htmlDefault = nullptr;
    QPushButton *m_showDefault = nullptr;
};
