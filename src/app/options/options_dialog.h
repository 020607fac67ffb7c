#pragma once

#include "app/settings.h"

#include <QDialog>

#include <string>
#include <vector>

class CConfig2Page;
class CConfigPage;
class CFilePage;
class CFontPage;
class OptionsPage;
class QTabWidget;

// "設定": the options sheet with its four pages, no Apply button. Each page
// takes the settings when the sheet opens; a page whose input is not
// accepted cannot be left, nor can the sheet be closed with OK.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // captions: the three parts of `Captions`; families: the screen's faces.
    OptionsDialog(const Settings &settings, std::vector<std::string> captions,
        const std::string &programFolder, const QStringList &families, QWidget *parent = nullptr);

    // The settings as the pages hold them (after OK).
    Settings settings() const;
    // "今すぐこのグループを開く" was ticked.
    bool openGroupNow() const;
    // The three captions joined by tabs.
    std::string captionsSetting() const;

    // OK: every page checks its input; the first that refuses is shown.
    void accept() override;

    QTabWidget *tabs() const { return m_tabs; }
    CConfigPage *configPage() const { return m_config; }
    CFilePage *filePage() const { return m_file; }
    CFontPage *fontPage() const { return m_font; }
    CConfig2Page *config2Page() const { return m_config2; }

private:
    OptionsPage *page(int index) const;

    Settings m_settings;
    QTabWidget *m_tabs = nullptr;
    CConfigPage *m_config = nullptr;
    CFilePage *m_file = nullptr;
    CFontPage *m_font = nullptr;
    CConfig2Page *m_config2 = nullptr;
    int m_current = 0;
    bool m_switching = false;
};
