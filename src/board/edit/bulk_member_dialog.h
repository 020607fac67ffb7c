#pragma once

#include "board/edit/bulk_registration.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

// "一括登録": the members for whom the registration dialog registers its
// schedule. Each member added passes its registration rule first; OK needs
// at least one member.
class BulkMemberDialog : public QDialog {
    Q_OBJECT
public:
    // candidates: the group's members that may be chosen, in display order;
    // chosen: the members chosen so far in this registration.
    BulkMemberDialog(std::vector<MemberChoice::Candidate> candidates, MemberChoice chosen,
        MemberChoice::Check check, QWidget *parent = nullptr);

    const MemberChoice &choice() const { return m_choice; }

    // The controls, for tests.
    QTreeWidget *allList() const { return m_all; }
    QTreeWidget *chosenList() const { return m_chosen; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *addAllButton() const { return m_addAll; }

public slots:
    void accept() override;

private:
    void addCurrent();
    void addAll();
    void removeCurrent();
    void showChosen(int current);

    std::vector<MemberChoice::Candidate> m_candidates;
    MemberChoice m_choice;
    MemberChoice::Check m_check;
    QTreeWidget *m_all = nullptr;
    QTreeWidget *m_chosen = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_addAll = nullptr;
};
