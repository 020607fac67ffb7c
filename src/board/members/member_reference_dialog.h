#pragma once

#include "board/members/member_forms.h"

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

// "他のグループのメンバーへの参照": a group file and one of its members. The
// file is read as soon as it is named, and its members are listed to choose
// from; OK needs a member chosen and hands the file and the member's code to
// the commit function, closing when that succeeds.
class CMemberReferenceDlg : public QDialog {
    Q_OBJECT
public:
    using Commit = std::function<bool(const std::string &groupPath, const StoredText &code)>;

    explicit CMemberReferenceDlg(QWidget *parent = nullptr);

    void setCommit(Commit commit) { m_commit = std::move(commit); }
    // Where the file chooser starts.
    void setStartFolder(const QString &folder) { m_startFolder = folder; }
    // Reads a group file and lists its members.
    void loadGroup(const QString &path);

    std::string groupPath() const;
    // The code of the chosen member; empty when none is chosen.
    StoredText memberCode() const;

    QLineEdit *fileEdit() const { return m_file; }
    QListWidget *memberList() const { return m_members; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void accept() override;

private:
    void browse();
    void updateButtons();

    Commit m_commit;
    QString m_startFolder;
    QString m_loaded;
    std::vector<memberforms::ReferenceCandidate> m_candidates;
    QLineEdit *m_file;
    QListWidget *m_members;
    QPushButton *m_ok;
};
