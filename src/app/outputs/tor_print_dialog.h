#pragma once

#include <QPrintDialog>

class QCheckBox;
class QPrinter;

// The system print dialog with the group "オプション" and its check box
// "白黒印刷" (MonoPrint). No printing to a file, no page ranges, no selection.
class CTorPrintDialog : public QPrintDialog {
    Q_OBJECT
public:
    CTorPrintDialog(QPrinter *printer, bool mono, QWidget *parent = nullptr);

    bool mono() const;

private:
    QCheckBox *m_mono;
};
