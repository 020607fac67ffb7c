#pragma once

#include "setup/setup_ui.h"

#include <QDialog>

class QRadioButton;

// The welcome dialog: install, read the documents, or the
// administrator's configured way (always disabled).
class CWelcomeDlg : public QDialog {
    Q_OBJECT
public:
    CWelcomeDlg(bool initFlag, QWidget *parent = nullptr);
    SetupUi::WelcomeChoice choice() const { return m_choice; }

private:
    void accept() override;
    QRadioButton *m_install;
    QRadioButton *m_read;
    SetupUi::WelcomeChoice m_choice = SetupUi::WelcomeChoice::Cancel;
};
