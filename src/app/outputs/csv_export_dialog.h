#pragma once

#include "app/outputs/csv_export.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QWidget;
struct Settings;

// Dialog 143: the date format, separator and update-time column of the CSV
// export, with the command-line form of the export as help.
class CCsvExportDlg : public QDialog {
public:
    explicit CCsvExportDlg(const CsvExportOptions &options, QWidget *parent = nullptr);

    CsvExportOptions options() const;

private:
    QRadioButton *m_longDate;
    QRadioButton *m_slashDate;
    QComboBox *m_delimiter;
    QCheckBox *m_withUpdated;
};

// The export of what the board shows: the options dialog (its choices are
// kept in settings at once), the save dialog, then the file and message
// 57388. True when the file was written; false when the user cancelled or
// the file could not be written (which has been reported).
bool runInteractiveCsvExport(QWidget *parent, Settings &settings, const CsvExportInput &input);
