#pragma once

#include <QDialog>

class CommunicationLog;
class QPlainTextEdit;

// "エラーログ": the lines of the communication log, read-only, with
// "更新" to read them again and "コピー" for the selection.
class CErrorLogDlg : public QDialog {
    Q_OBJECT
public:
    explicit CErrorLogDlg(const CommunicationLog &log, QWidget *parent = nullptr);

    void refresh();
    void copySelection();
    QString shownText() const;

private:
    const CommunicationLog &m_log;
    QPlainTextEdit *m_text;
};
