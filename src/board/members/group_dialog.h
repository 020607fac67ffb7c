#pragma once

#include "board/members/member_forms.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "新しいグループの作成": the name and file of a new group and its three
// sharing choices. The same dialog edits the properties of the open group,
// with the file fields disabled.
//
// OK checks the form (messages 2 and 3) and then hands it to the commit
// function, which creates or changes the group; the dialog closes only when
// that succeeds, so a refused overwrite (message 8) lets the user choose
// another file.
class CGroupDlg : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Create, Properties };
    using Commit = std::function<bool(const memberforms::GroupForm &form)>;

    explicit CGroupDlg(Purpose purpose, QWidget *parent = nullptr);

    void setForm(const memberforms::GroupForm &form);
    // The entries; the file as an absolute path with ".group" added when it
    // was typed without an extension.
    memberforms::GroupForm form() const;
    void setCommit(Commit commit) { m_commit = std::move(commit); }
    // Where the file chooser starts.
    void setStartFolder(const QString &folder) { m_startFolder = folder; }

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *fileEdit() const { return m_file; }
    // 0 holidays, 1 type colours, 2 typical schedules.
    QCheckBox *shareBox(int index) const { return m_share[index]; }

public slots:
    void accept() override;

private:
    void browse();

    Purpose m_purpose;
    Commit m_commit;
    QString m_startFolder;
    QLineEdit *m_name;
    StoredText m_givenName; // as stored, kept unless the name is edited
    QLineEdit *m_file;
    QPushButton *m_browse;
    QCheckBox *m_share[3];
};
