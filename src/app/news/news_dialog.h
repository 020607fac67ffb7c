#pragma once

#include <QDialog>
#include <QPointer>

#include <string>

class QPlainTextEdit;
class QPushButton;

// The news of a group (dialog 123): the text in a read-only box, in the face
// an "@Font=" line names, with "閉じる" and "名前を付けて保存". A closing
// notice asks the main window to close once this window is gone.
class NewsDialog : public QDialog {
    Q_OBJECT
public:
    // text: the news after its "VERSION=" line; closeTarget: the window to
    // close afterwards when closing is set.
    NewsDialog(const std::string &groupName, const std::string &text, bool closing, QWidget *closeTarget,
        QWidget *parent = nullptr);
    ~NewsDialog() override;

    // The text shown (the "@Font=" line removed), as it is saved.
    const std::string &shownText() const { return m_shown; }
    // Writes the shown text unchanged to a file; false when it cannot.
    bool saveTo(const QString &path) const;

    QPlainTextEdit *textBox() const { return m_box; }
    QPushButton *saveButton() const { return m_save; }

private:
    void saveAs();

    std::string m_shown;
    bool m_closing;
    QPointer<QWidget> m_closeTarget;
    QPlainTextEdit *m_box = nullptr;
    QPushButton *m_save = nullptr;
};
