#pragma once

#include "setup/setup_ui.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The destination dialog: the folder, the setup type, and on
// Linux whether the board is installed for this user or for everyone.
class CDestinationDlg : public QDialog {
    Q_OBJECT
public:
    CDestinationDlg(const SetupUi::DestinationRequest &request, QWidget *parent = nullptr);
    SetupUi::DestinationChoice choice() const;

private:
    void browse();
    void scopeChanged();
    void reject() override;

    SetupUi::DestinationRequest m_request;
    QLineEdit *m_folder;
    QComboBox *m_types;
    QRadioButton *m_perUser;
    QRadioButton *m_forEveryone;
};
