#pragma once

#include "app/options/options_page_widget.h"

#include <string>
#include <string_view>

class QCheckBox;
class QLineEdit;

// "ファイル": the group opened at start (and whether to open it now), the
// type colour file and the default typical schedule file.
class CFilePage : public OptionsPage {
    Q_OBJECT
public:
    // programFolder: where "Typicals.dat" lies when no file is named.
    explicit CFilePage(std::string programFolder, QWidget *parent = nullptr);

    void load(const Settings &settings) override;
    bool validate() override { return true; }
    void store(Settings &settings) const override;

    bool openGroupNow() const;
    QLineEdit *groupEdit() const { return m_group; }
    QCheckBox *openNowBox() const { return m_openNow; }
    QLineEdit *typeEdit() const { return m_types; }
    QLineEdit *typicalEdit() const { return m_typicals; }

private:
    QLineEdit *fileRow(std::string_view label, std::string_view filter, const QString &suffix);

    std::string m_programFolder;
    QLineEdit *m_group = nullptr;
    QCheckBox *m_openNow = nullptr;
    QLineEdit *m_types = nullptr;
    QLineEdit *m_typicals = nullptr;
};
