#pragma once

#include "board/members/member_forms.h"

#include <QDialog>
#include <functional>

class CGroup;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// "メンバーの追加" / "メンバーの変更": a member's name, code, remarks and
// kind (a person, whose schedules may overlap, or a room or equipment, whose
// may not).
//
// OK keeps the dialog open with message 9 when the name or the code is
// empty and with message 4 when another member has the code; otherwise it
// hands the form to the commit function and closes when that succeeds.
class CMemberDlg : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Add, Change };
    using Commit = std::function<bool(const memberforms::MemberForm &form)>;

    // self: the row of the member changed (-1 when adding), whose own code
    // does not count as taken.
    CMemberDlg(Purpose purpose, const CGroup &group, int self, QWidget *parent = nullptr);

    void setForm(const memberforms::MemberForm &form);
    memberforms::MemberForm form() const;
    void setCommit(Commit commit) { m_commit = std::move(commit); }

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *codeEdit() const { return m_code; }
    QPlainTextEdit *remarksEdit() const { return m_remarks; }
    QRadioButton *personButton() const { return m_person; }
    QRadioButton *roomButton() const { return m_room; }

public slots:
    void accept() override;

private:
    const CGroup &m_group;
    int m_self;
    Commit m_commit;
    // Remarks as stored, kept when the shown text is left as it was (the
    // editor turns other line ends into "\n").
    memberforms::MemberForm m_given;
    QString m_shownRemarks;
    QLineEdit *m_name;
    QLineEdit *m_code;
    QPlainTextEdit *m_remarks;
    QRadioButton *m_person;
    QRadioButton *m_room;
};
