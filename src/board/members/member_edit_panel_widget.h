#pragma once

#include <QFrame>

class QPushButton;

// The small panel shown over the board while the group's member-edit mode
// lasts: it says that other machines cannot edit the group meanwhile and
// how members are edited, and its button ends the mode.
class MemberEditPanel : public QFrame {
    Q_OBJECT
public:
    explicit MemberEditPanel(QWidget *parent = nullptr);

    QPushButton *finishButton() const { return m_finish; }

signals:
    // "グループメンバの編集を終了(&X)": the frame leaves edit mode (which
    // releases the group file), hides the panel and refreshes.
    void finishRequested();

private:
    QPushButton *m_finish;
};
