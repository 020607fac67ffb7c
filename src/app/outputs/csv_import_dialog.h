#pragma once

#include "app/outputs/csv_import.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// Dialog 161: the CSV import into one member of the open group. "開始"
// imports the chosen file line by line, one result line each; "中止" stops
// it between lines, keeping what was registered.
class CCsvImportDlg : public QDialog {
    Q_OBJECT
public:
    // context: the import's group, rules and writer; refresh is called after
    // every run (the board shows what was registered).
    CCsvImportDlg(CsvImport::Context context, std::function<void()> refresh, QWidget *parent = nullptr);

    void setPath(const QString &path);
    // Selects the member at this display position.
    void setMember(int position);
    bool isRunning() const { return m_running; }
    // The result lines of the last run.
    QStringList results() const;

public slots:
    void start();
    void stop();
    void reject() override;

private:
    void chooseFile();
    void setRunning(bool running);
    bool lineDone(int line, int total, const std::string &result);

    CsvImport::Context m_context;
    std::function<void()> m_refresh;
    QLineEdit *m_path;
    QComboBox *m_member;
    QPushButton *m_start;
    QPushButton *m_stop;
    QPushButton *m_close;
    QListWidget *m_results;
    QProgressBar *m_progress;
    QLabel *m_progressText;
    bool m_running = false;
    bool m_stopRequested = false;
};
