/*
 * Runs the ordering dialog over a MemberOrderModel: entries move between the left ("before") list
 * and the right ("after") list, where up and down shift them. Each button asks the model, and when
 * the model answers the row the entry landed on (not negative), both lists are rebuilt from the
 * model with their current rows set again. OK takes the order only once the model reports it
 * complete and hands it to the commit callback; Cancel asks before throwing the work away.
 */
#include "board/members/member_order_dialog.h"

#include "board/qt/button_column_qt.h"
#include "board/qt/qt_strings.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "res/member_texts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

CMemberOrderDlg::CMemberOrderDlg(const std::vector<std::string> &names, QWidget *parent)
    : QDialog(parent)
    , m_model(names)
{
    setWindowTitle(qs(res::dialog::memberOrderTitle));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(qs(res::dialog::memberOrderBefore), this), 0, 0);
    grid->addWidget(new QLabel(qs(res::dialog::memberOrderAfter), this), 0, 2);
    m_before = new QListWidget(this);
    m_after = new QListWidget(this);
    grid->addWidget(m_before, 1, 0);
    grid->addWidget(m_after, 1, 2);

    auto *moves = new QVBoxLayout;
    // addColumnButton places each button in the middle column between the two lists.
    const auto button = [this, moves](std::string_view text) { return addColumnButton(this, moves, text); };
    moves->addStretch();
    m_right = button(res::dialog::memberOrderRight);
    m_left = button(res::dialog::memberOrderLeft);
    moves->addSpacing(12);
    m_up = button(res::dialog::memberOrderUp);
    m_down = button(res::dialog::memberOrderDown);
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    grid->addWidget(new QLabel(qs(res::dialog::memberOrderNote), this), 2, 0);
    layout->addLayout(grid, 1);

    connect(m_right, &QPushButton::clicked, this, &CMemberOrderDlg::moveRight);
    connect(m_left, &QPushButton::clicked, this, &CMemberOrderDlg::moveLeft);
    connect(m_up, &QPushButton::clicked, this, &CMemberOrderDlg::moveUp);
    connect(m_down, &QPushButton::clicked, this, &CMemberOrderDlg::moveDown);
    connect(m_before, &QListWidget::itemDoubleClicked, this, &CMemberOrderDlg::moveRight);
    connect(m_before, &QListWidget::currentRowChanged, this, &CMemberOrderDlg::updateButtons);
    connect(m_after, &QListWidget::currentRowChanged, this, &CMemberOrderDlg::updateButtons);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::okButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(qs(res::dialog::cancelButton), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMemberOrderDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMemberOrderDlg::reject);
    layout->addWidget(buttons);
    setMinimumSize(460, 360);
    // The first left row starts as current; the right list starts with none.
    showLists(0, -1);
}

void CMemberOrderDlg::showLists(int beforeRow, int afterRow)
{
    // Each entry keeps the member's former row with it.
    const auto fill
        = [](QListWidget *list, const std::vector<MemberOrderModel::Entry> &entries, int current) {
              // Signals are blocked so that clearing and setting the current row do not call
              // updateButtons halfway through the rebuild; it is called once at the end instead.
              const QSignalBlocker blocker(list);
              list->clear();
              for (const MemberOrderModel::Entry &entry : entries) {
                  auto *item = new QListWidgetItem(qs(entry.name), list);
                  // The former row travels with each item under Qt::UserRole.
                  item->setData(Qt::UserRole, entry.formerRow);
              }
              // The current row is clamped to the last entry: moving the last of 5 left entries
              // right leaves 4, so row 4 becomes row 3. A current of -1 leaves no row current.
              if (!entries.empty() && current >= 0)
                  list->setCurrentRow(std::min(current, int(entries.size()) - 1));
          };
    fill(m_before, m_model.left(), beforeRow);
    fill(m_after, m_model.right(), afterRow);
    updateButtons();
}

void CMemberOrderDlg::updateButtons()
{
    const int before = m_before->currentRow();
    const int after = m_after->currentRow();
    // With nothing selected, currentRow is -1 and the model decides what that enables.
    m_right->setEnabled(m_model.canMoveRight(before));
    m_left->setEnabled(m_model.canMoveLeft(after));
    m_up->setEnabled(m_model.canMoveUp(after));
    m_down->setEnabled(m_model.canMoveDown(after));
}

void CMemberOrderDlg::moveRight()
{
    const int before = m_before->currentRow();
    // A negative result means the model moved nothing, and the lists are left as they are.
    const int landed = m_model.moveRight(before);
    // The left list keeps the same row index (clamped by fill), so the next entry becomes current;
    // the right list moves to the entry just placed.
    if (landed >= 0)
        showLists(before, landed);
}

void CMemberOrderDlg::moveLeft()
{
    const int after = m_after->currentRow();
    const int landed = m_model.moveLeft(after);
    if (landed >= 0)
        showLists(landed, after);
}

void CMemberOrderDlg::moveUp()
{
    // The left list's current row is read again so that it is kept through the rebuild.
    const int landed = m_model.moveUp(m_after->currentRow());
    if (landed >= 0)
        showLists(m_before->currentRow(), landed);
}

void CMemberOrderDlg::moveDown()
{
    const int landed = m_model.moveDown(m_after->currentRow());
    if (landed >= 0)
        showLists(m_before->currentRow(), landed);
}

void CMemberOrderDlg::accept()
{
    // An incomplete order shows the warning and keeps the dialog open.
    if (!m_model.isComplete()) {
        Prompter::current().show(res::text::orderIncomplete, PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    // A refused commit keeps the dialog open with the order as arranged.
    if (m_commit && !m_commit(m_model.order()))
        return;
    QDialog::accept();
}

void CMemberOrderDlg::reject()
{
    // Every way of cancelling, the Escape key included, asks first; any answer but Yes keeps the
    // dialog open.
    if (Prompter::current().show(res::text::orderDiscard, PromptIcon::Question, PromptButtons::YesNo)
        != PromptAnswer::Yes)
        return;
    QDialog::reject();
}
