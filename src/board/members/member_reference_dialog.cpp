/*
 * Builds a dialog with a file field and a browse button, a member list, and OK and Cancel. Naming
 * a file runs loadGroup, which fills the list from memberforms::readReferenceCandidates. A file is
 * named by finishing an edit, by browsing, or by OK while the field text differs from the loaded
 * path. m_loaded records which path the list belongs to. OK is enabled only while a candidate row
 * is current, and accept hands that path and the member's code to the commit function.
 */
#include "board/members/member_reference_dialog.h"

#include "board/qt/qt_strings.h"
#include "res/dialog_texts.h"
#include "res/member_texts.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CMemberReferenceDlg::CMemberReferenceDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(qs(res::dialog::memberReferenceTitle));
    auto *layout = new QVBoxLayout(this);

    auto *fileLabel = new QLabel(qs(res::dialog::referenceGroupFile), this);
    layout->addWidget(fileLabel);
    auto *fileRow = new QHBoxLayout;
    m_file = new QLineEdit(this);
    fileLabel->setBuddy(m_file);
    auto *browse = new QPushButton(qs(res::dialog::browseButton), this);
    // Without auto-default, the browse button does not become the default when it has focus, so
    // Enter stays with OK.
    browse->setAutoDefault(false);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);
    connect(browse, &QPushButton::clicked, this, &CMemberReferenceDlg::browse);
    // editingFinished fires on Enter or when the field loses focus, so a typed path is read
    // without pressing browse.
    connect(m_file, &QLineEdit::editingFinished, this, [this] { loadGroup(m_file->text()); });

    auto *memberLabel = new QLabel(qs(res::dialog::referenceMember), this);
    layout->addWidget(memberLabel);
    m_members = new QListWidget(this);
    memberLabel->setBuddy(m_members);
    layout->addWidget(m_members, 1);
    connect(m_members, &QListWidget::currentRowChanged, this, &CMemberReferenceDlg::updateButtons);
    // A double click on a member acts like OK, including the reload when the field text has
    // changed.
    connect(m_members, &QListWidget::itemDoubleClicked, this, &CMemberReferenceDlg::accept);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(qs(res::dialog::cancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMemberReferenceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMemberReferenceDlg::reject);
    layout->addWidget(buttons);
    setMinimumSize(420, 360);
    // The list starts empty, so OK starts disabled.
    updateButtons();
}

void CMemberReferenceDlg::loadGroup(const QString &path)
{
    // Only a repeat of a path that already produced candidates is skipped; a failed or empty read
    // of the same path is tried again.
    if (path == m_loaded && !m_candidates.empty())
        return;
    m_loaded = path;
    // A path chosen through browse is written into the field, so accept sees the field and
    // m_loaded agree.
    if (m_file->text() != path)
        m_file->setText(path);
    m_members->clear();
    // QFile::encodeName turns the path into the local 8-bit file name encoding for the reader.
    const bool read
        = memberforms::readReferenceCandidates(QFile::encodeName(path).toStdString(), m_candidates);
    if (!read) {
        // Said in the list rather than in a box: the name may still be typed.
        auto *note = new QListWidgetItem(qs(res::dialog::referenceNoGroup), m_members);
        // With no flags the note row cannot be selected, so it never becomes a current row that OK
        // could take.
        note->setFlags(Qt::NoItemFlags);
    }
    for (const memberforms::ReferenceCandidate &candidate : m_candidates)
        m_members->addItem(qs(candidate.name));
    if (!m_candidates.empty())
        m_members->setCurrentRow(0);
    updateButtons();
}

std::string CMemberReferenceDlg::groupPath() const
{
    return QFile::encodeName(m_loaded).toStdString();
}

StoredText CMemberReferenceDlg::memberCode() const
{
    // The note of an unreadable file is the only row when there are no candidates.
    const int row = m_members->currentRow();
    // A current row of -1 (nothing chosen) or a row past the candidates gives an empty code.
    return row >= 0 && row < int(m_candidates.size()) ? m_candidates[size_t(row)].code : StoredText();
}

void CMemberReferenceDlg::updateButtons()
{
    m_ok->setEnabled(!memberCode().empty());
}

void CMemberReferenceDlg::accept()
{
    // The file typed last is the one whose members are listed.
    if (m_file->text() != m_loaded) {
        // OK with a new path only loads that file; a second OK is needed to take a member from it.
        loadGroup(m_file->text());
        return;
    }
    const StoredText code = memberCode();
    if (code.empty())
        return;
    // A failing commit keeps the dialog open; with no commit function set, OK closes at once.
    if (m_commit && !m_commit(groupPath(), code))
        return;
    QDialog::accept();
}

void CMemberReferenceDlg::browse()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), m_startFolder, qtFileFilter(res::dialog::groupFileFilter));
    // An empty result means the file chooser was cancelled.
    if (!chosen.isEmpty())
        loadGroup(chosen);
}
