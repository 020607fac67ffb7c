/*
 * Builds the file options page: the group file with an "open now" box, the type file and the
 * typical schedule file, each name in a line edit with a browse button. fileRow builds one such
 * row and wires its button to a file dialog. load and store copy the three names, and store falls
 * back to Typicals.dat in the program folder when the typical file is left empty.
 */
#include "app/options/file_page_widget.h"

#include "app/settings.h"
#include "board/qt/qt_strings.h"
#include "res/dialog_texts.h"
#include "res/options_texts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

CFilePage::CFilePage(std::string programFolder, QWidget *parent)
    : OptionsPage(parent)
    , m_programFolder(std::move(programFolder))
{
    auto *layout = new QVBoxLayout(this);
    m_group = fileRow(res::dialog::options150Group, res::dialog::groupFileFilter, QStringLiteral("group"));
    layout->addWidget(new QLabel(qs(res::dialog::options150GroupNote), this));
    m_openNow = new QCheckBox(qs(res::dialog::options150OpenNow), this);
    layout->addWidget(m_openNow);
    layout->addSpacing(8);
    m_types = fileRow(res::dialog::options150TypeFile, res::dialog::typeFileFilter, QStringLiteral("type"));
    // No default suffix here, so a name picked without an extension is kept as typed.
    m_typicals = fileRow(res::dialog::options150TypicalFile, res::dialog::typicalFileFilter, QString());
    layout->addStretch();
}

// A heading, then the file name with a "..." button that browses for it.
QLineEdit *CFilePage::fileRow(std::string_view label, std::string_view filter, const QString &suffix)
{
    layout()->addWidget(new QLabel(qs(label), this));
    auto *row = new QHBoxLayout;
    auto *edit = new QLineEdit(this);
    auto *browse = new QToolButton(this);
    browse->setText(qs(res::dialog::browseButton));
    row->addWidget(edit, 1);
    row->addWidget(browse);
    // The cast relies on the page's layout being the QVBoxLayout made in the constructor, so
    // fileRow must run after it.
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    const QString qtFilter = qtFileFilter(filter);
    // The filter is converted to a QString before capture, so the lambda does not hold the
    // string_view past this call.
    connect(browse, &QToolButton::clicked, this, [this, edit, qtFilter, suffix] {
        QFileDialog dialog(this, QString(), edit->text(), qtFilter);
        // AnyFile lets the user name a file that does not exist yet.
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!suffix.isEmpty())
            dialog.setDefaultSuffix(suffix);
        // A cancelled dialog leaves the edit as it was.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            edit->setText(dialog.selectedFiles().constFirst());
    });
    return edit;
}

void CFilePage::load(const Settings &s)
{
    m_group->setText(QString::fromStdString(s.group));
    // The box starts unticked at every load, so only a tick given in this sheet opens the group.
    m_openNow->setChecked(false);
    m_types->setText(QString::fromStdString(s.typeFile));
    m_typicals->setText(QString::fromStdString(s.typicalFile));
}

void CFilePage::store(Settings &s) const
{
    s.group = m_group->text().toStdString();
    s.typeFile = m_types->text().toStdString();
    s.typicalFile = m_typicals->text().toStdString();
    if (s.typicalFile.empty())
        s.typicalFile = m_programFolder + "Typicals.dat";
}

bool CFilePage::openGroupNow() const
{
    return m_openNow->isChecked();
}
