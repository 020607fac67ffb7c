/*
 * Hosts the four option pages in tabs over a copy of the caller's settings. Every page loads from
 * that copy at construction. Leaving a tab asks the page being left to validate and snaps back if
 * it refuses. OK validates all pages, starting with the one in front, and only when all accept
 * does each store into the copy that settings() returns. m_current is the page last shown with
 * accepted input, and m_switching silences the tab handler while the code changes tabs itself.
 */
#include "app/options/options_dialog.h"

#include "app/options/config2_page_widget.h"
#include "app/options/config_page_widget.h"
#include "app/options/file_page_widget.h"
#include "app/options/font_page_widget.h"
#include "board/qt/qt_strings.h"
#include "res/dialog_texts.h"
#include "res/options_texts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

OptionsDialog::OptionsDialog(const Settings &settings, std::vector<std::string> captions,
    const std::string &programFolder, const QStringList &families, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(qs(res::dialog::optionsTitle));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_config = new CConfigPage(m_tabs);
    m_file = new CFilePage(programFolder, m_tabs);
    m_font = new CFontPage(families, m_tabs);
    m_config2 = new CConfig2Page(std::move(captions), m_tabs);
    m_tabs->addTab(m_config, qs(res::dialog::options106Title));
    m_tabs->addTab(m_file, qs(res::dialog::options150Title));
    m_tabs->addTab(m_font, qs(res::dialog::options124Title));
    m_tabs->addTab(m_config2, qs(res::dialog::options174Title));
    // Loading runs before the currentChanged connection, so no validation happens during setup.
    for (int i = 0; i < m_tabs->count(); ++i)
        page(i)->load(m_settings);
    layout->addWidget(m_tabs);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(qs(res::dialog::cancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsDialog::reject);
    layout->addWidget(buttons);

    // A page that refuses its input stays in front.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_switching)
            return;
        // By the time currentChanged fires the new tab is already shown, so the page being left is
        // m_current, not index.
        if (!page(m_current)->validate()) {
            // Without the flag, setting the tab back would re-enter this handler and validate the
            // new tab as if it were being left.
            m_switching = true;
            m_tabs->setCurrentIndex(m_current);
            m_switching = false;
            return;
        }
        m_current = index;
    });
}

OptionsPage *OptionsDialog::page(int index) const
{
    return static_cast<OptionsPage *>(m_tabs->widget(index));
}

void OptionsDialog::accept()
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        // For example, with four pages and m_current 2 the order is 2, 3, 0, 1.
        const int index = (m_current + i) % m_tabs->count(); // the page in front first
        if (!page(index)->validate()) {
            m_switching = true;
            m_tabs->setCurrentIndex(index);
            m_current = index;
            m_switching = false;
            return;
        }
    }
    // Storing starts only after every page accepted, so a refused OK leaves m_settings as loaded.
    for (int i = 0; i < m_tabs->count(); ++i)
        page(i)->store(m_settings);
    QDialog::accept();
}

Settings OptionsDialog::settings() const
{
    // Before OK this is the settings as passed in.
    return m_settings;
}

bool OptionsDialog::openGroupNow() const
{
    return m_file->openGroupNow();
}

std::string OptionsDialog::captionsSetting() const
{
    return m_config2->captionsSetting();
}
