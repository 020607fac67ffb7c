#pragma once

#include "storage/schedule_file_repair.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// "破損SCHファイルの修復": the repairs of a damaged month file, each asked
// for once more and reported when done.
class ScheduleFileRepairDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScheduleFileRepairDialog(QWidget *parent = nullptr);

    QString path() const;
    void setPath(const QString &path);
    // The two buttons' work, callable directly.
    void repairTargets();
    void truncateTail();
    void salvage();
    // Pause after a repair so the wait cursor is seen; tests set it to 0.
    void setPauseMs(int pauseMs) { m_pauseMs = pauseMs; }

private:
    bool confirm();
    void finish(ScheduleFileRepair::Result result);
    QLineEdit *m_path = nullptr;
    QCheckBox *m_keepLast = nullptr;
    int m_pauseMs = 1800;
};
