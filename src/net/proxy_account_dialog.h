#pragma once

#include "net/proxy_account.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class Registry;
class SecretStore;

// "プロキシサーバー": the user name and password for a proxy server that
// asks for them. From the menu (menu mode) the account is always saved;
// after a 407 answer the user decides with the save box.
class CProxyAccountDlg : public QDialog {
    Q_OBJECT
public:
    CProxyAccountDlg(
        Registry &registry, SecretStore *secrets, bool menuMode, bool saveFlag, QWidget *parent = nullptr);

    ProxyAccount account() const { return m_account; }
    bool saveFlag() const { return m_save; }
    QString statusText() const;

    void accept() override;

private:
    Registry &m_registry;
    SecretStore *m_secrets;
    bool m_menuMode;
    bool m_save;
    ProxyAccount m_account;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QCheckBox *m_saveBox;
    QLabel *m_status;
};
