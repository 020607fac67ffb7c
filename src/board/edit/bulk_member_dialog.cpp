/*
 * Lets the user build a MemberChoice by moving members from a list of all candidates into a list
 * of chosen ones. The constructor fills the left list once, from m_candidates. After every change
 * that MemberChoice reports as made, showChosen rebuilds the right list from m_choice, so the
 * model rather than the widgets holds the selection. Each add goes through MemberChoice::add with
 * the stored check, which may refuse a member or mark it tentative. accept keeps the dialog open
 * while nothing is chosen.
 */
#include "board/edit/bulk_member_dialog.h"

#include "board/qt/button_column_qt.h"
#include "board/qt/qt_strings.h"
#include "platform/prompter.h"
#include "res/bulk_texts.h"
#include "res/dialog_texts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Fixed width of the single column; because the last section is set not to stretch, the column
// keeps this width instead of filling the list.
constexpr int kColumnWidth = 120;

// Builds one of the two identical lists: one column, flat rows with no expand decoration, and
// single selection, so there is at most one current row to act on.
QTreeWidget *memberList(QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(1);
    list->setHeaderLabels({ qs(res::dialog::bulkMembersColumn) });
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(0, kColumnWidth);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

// chosen may already hold entries; the closing showChosen(0) lists them with the first row
// current.
BulkMemberDialog::BulkMemberDialog(std::vector<MemberChoice::Candidate> candidates, MemberChoice chosen,
    MemberChoice::Check check, QWidget *parent)
    : QDialog(parent)
    , m_candidates(std::move(candidates))
    , m_choice(std::move(chosen))
    , m_check(std::move(check))
{
    setWindowTitle(qs(res::dialog::bulkMembersTitle));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(qs(res::dialog::bulkMembersIntro), this));
    layout->addWidget(new QLabel(qs(res::dialog::bulkMembersNote), this));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(qs(res::dialog::bulkMembersAll), this), 0, 0);
    grid->addWidget(new QLabel(qs(res::dialog::bulkMembersChosen), this), 0, 2);
    m_all = memberList(this);
    m_chosen = memberList(this);
    // Rows of m_all are made in the order of m_candidates, so addCurrent can use a row number
    // directly as a candidate index.
    for (const MemberChoice::Candidate &candidate : m_candidates)
        new QTreeWidgetItem(m_all, { qs(candidate.name) });
    // Making the first row current lets Add work without a click first; this is skipped when there
    // are no candidates, because topLevelItem(0) would then be null.
    if (!m_candidates.empty())
        m_all->setCurrentItem(m_all->topLevelItem(0));
    grid->addWidget(m_all, 1, 0);
    grid->addWidget(m_chosen, 1, 2);

    auto *moves = new QVBoxLayout;
    // Each call appends one button to the column between the two lists; the stretches before and
    // after centre the group vertically.
    const auto button = [this, moves](std::string_view text) { return addColumnButton(this, moves, text); };
    moves->addStretch();
    m_add = button(res::dialog::bulkMembersAdd);
    m_remove = button(res::dialog::bulkMembersRemove);
    moves->addSpacing(12);
    m_addAll = button(res::dialog::bulkMembersAddAll);
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    layout->addLayout(grid, 1);

    connect(m_add, &QPushButton::clicked, this, &BulkMemberDialog::addCurrent);
    // The clicked item passed by the signal is not used: addCurrent reads the list's current item.
    connect(m_all, &QTreeWidget::itemDoubleClicked, this, &BulkMemberDialog::addCurrent);
    connect(m_remove, &QPushButton::clicked, this, &BulkMemberDialog::removeCurrent);
    connect(m_addAll, &QPushButton::clicked, this, &BulkMemberDialog::addAll);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(qs(res::dialog::cancelButton), QDialogButtonBox::RejectRole);
    // Connecting to the accept override routes OK through the empty-choice check.
    connect(buttons, &QDialogButtonBox::accepted, this, &BulkMemberDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BulkMemberDialog::reject);
    layout->addWidget(buttons);
    showChosen(0);
}

// Rebuilds the chosen list from m_choice, naming each entry by its candidate's name, or by its
// code text when the code is not among the candidates. current is clamped into range. For example,
// with 3 rows left and current 3 (a removed last row), row 2 becomes current.
void BulkMemberDialog::showChosen(int current)
{
    m_chosen->clear();
    for (const MemberChoice::Entry &entry : m_choice.entries()) {
        // This is a linear search for each entry, so a rebuild costs entries times candidates
        // comparisons.
        const auto found = std::find_if(m_candidates.begin(), m_candidates.end(),
            [&](const MemberChoice::Candidate &c) { return c.code == entry.code; });
        new QTreeWidgetItem(m_chosen, { qs(found != m_candidates.end() ? found->name : entry.code.utf8()) });
    }
    // An empty list gets no current item, and std::clamp would otherwise get a high bound of -1.
    if (m_chosen->topLevelItemCount() > 0)
        m_chosen->setCurrentItem(
            m_chosen->topLevelItem(std::clamp(current, 0, m_chosen->topLevelItemCount() - 1)));
}

void BulkMemberDialog::addCurrent()
{
    // With no current item, indexOfTopLevelItem gives -1, which the range check turns away.
    const int row = m_all->indexOfTopLevelItem(m_all->currentItem());
    if (row < 0 || row >= int(m_candidates.size()))
        return;
    // Only a newly appended entry refreshes the view, with that last row current. An already
    // chosen or refused member leaves both the list and the current row as they were, and no
    // message is shown.
    if (m_choice.add(m_candidates[size_t(row)].code, m_check) == MemberChoice::Added::Yes)
        showChosen(m_choice.size() - 1);
}

void BulkMemberDialog::addAll()
{
    // addAll returns how many were appended; when none were (all chosen already or refused),
    // nothing is redrawn.
    if (m_choice.addAll(m_candidates, m_check) > 0)
        showChosen(m_choice.size() - 1);
}

void BulkMemberDialog::removeCurrent()
{
    // row is -1 when nothing is current; MemberChoice::remove rejects that and any out-of-range
    // row, returning false.
    const int row = m_chosen->indexOfTopLevelItem(m_chosen->currentItem());
    // After a removal, the same position stays current, so the entry that moved up into it is
    // selected.
    if (m_choice.remove(row))
        showChosen(row);
}

void BulkMemberDialog::accept()
{
    // Shows the message and returns without closing, so the user can still add a member or cancel.
    if (m_choice.empty()) {
        Prompter::current().show(res::text::bulkNoMember, PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    QDialog::accept();
}
