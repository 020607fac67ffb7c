#pragma once

#include "board/members/member_order_model.h"

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

// "メンバーの並び替え": the members in their current order on the left
// ("変更前："), the new order built up on the right ("変更後：") with the
// buttons →, ←, ↑ and ↓ (a double click on the left also moves right).
//
// OK refuses while any member is left on the left; otherwise it hands the
// new order to the commit function and closes when that succeeds. Cancel
// asks before the work done in the dialog is thrown away.
class CMemberOrderDlg : public QDialog {
    Q_OBJECT
public:
    using Commit = std::function<bool(const std::vector<int> &order)>;

    // names: the members' display names in the current order.
    explicit CMemberOrderDlg(const std::vector<std::string> &names, QWidget *parent = nullptr);

    void setCommit(Commit commit) { m_commit = std::move(commit); }
    const MemberOrderModel &model() const { return m_model; }

    QListWidget *beforeList() const { return m_before; }
    QListWidget *afterList() const { return m_after; }
    QPushButton *rightButton() const { return m_right; }
    QPushButton *leftButton() const { return m_left; }
    QPushButton *upButton() const { return m_up; }
    QPushButton *downButton() const { return m_down; }

    // The buttons' moves, on the current entries of the lists.
    void moveRight();
    void moveLeft();
    void moveUp();
    void moveDown();

public slots:
    void accept() override;
    void reject() override;

private:
    void showLists(int beforeRow, int afterRow);
    void updateButtons();

    MemberOrderModel m_model;
    Commit m_commit;
    QListWidget *m_before;
    QListWidget *m_after;
    QPushButton *m_right;
    QPushButton *m_left;
    QPushButton *m_up;
    QPushButton *m_down;
};
