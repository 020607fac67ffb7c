/*
 * Tests the proxy account dialog in two forms and the error log dialog. With its first flag set,
 * the proxy dialog's save box is checked and locked, and accepting stores the account. With the
 * flag clear, the user's box decides whether to store. The password goes to the registry unless a
 * SecretStore is given, in which case it goes there and the status line names the store. The error
 * log dialog shows a snapshot of a CommunicationLog and only picks up new lines when its refresh
 * button is pressed.
 */
#include "net/communication_log.h"
#include "net/error_log_dialog.h"
#include "net/proxy_account_dialog.h"
#include "net/secret_store.h"
#include "platform/registry.h"
#include "res/dialog_texts.h"
#include "res/net_texts.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

namespace {

// In-memory SecretStore holding passwords in a map, so tests can read back what the dialog stored;
// lookup gives nullopt for an unknown user.
class NullSecrets : public SecretStore {
public:
    bool store(const std::string &user, const std::string &password) override
    {
        kept[user] = password;
        return true;
    }
    std::optional<std::string> lookup(const std::string &user) override
    {
        auto it = kept.find(user);
        return it == kept.end() ? std::nullopt : std::optional(it->second);
    }
    void clear() override { kept.clear(); }
    std::map<std::string, std::string> kept;
};

class ProxyDialog : public testing::Test {
protected:
    std::unique_ptr<Registry> registry()
    {
        // Each call opens a new Registry over the same files, so checks through it see what was
        // written to disk, not the dialog's own instance.
        return std::make_unique<Registry>(m_dir.file("u.reg"), m_dir.file("m.reg"));
    }
    // Takes line edits by index, 0 for the user and 1 for the password, relying on the order
    // findChildren returns.
    static QLineEdit *edit(QDialog &d, int index) { return d.findChildren<QLineEdit *>().at(index); }
    TempDir m_dir;
};

TEST_F(ProxyDialog, MenuModeAlwaysSaves)
{
    auto hive = registry();
    // Menu form: the save box is checked and disabled, the status line is empty and the password
    // is masked; after accept, LoadProxyAccount on a fresh registry returns the typed account.
    CProxyAccountDlg dialog(*hive, nullptr, true, false, nullptr);
    QCheckBox *save = dialog.findChild<QCheckBox *>();
    EXPECT_TRUE(save->isChecked());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(dialog.statusText().isEmpty());
    edit(dialog, 0)->setText(QStringLiteral("yamada"));
    edit(dialog, 1)->setText(QStringLiteral("pw"));
    EXPECT_EQ(edit(dialog, 1)->echoMode(), QLineEdit::Password);
    dialog.accept();
    EXPECT_EQ(proxyaccount::LoadProxyAccount(*registry(), nullptr), (ProxyAccount { "yamada", "pw" }));

    // Opened again, the stored account fills the edits.
    auto again = registry();
    // A second dialog over a fresh registry must read the stored account back into both edits.
    CProxyAccountDlg reopened(*again, nullptr, true, true, nullptr);
    EXPECT_EQ(edit(reopened, 0)->text(), QStringLiteral("yamada"));
    EXPECT_EQ(edit(reopened, 1)->text(), QStringLiteral("pw"));
}

TEST_F(ProxyDialog, AfterA407TheSaveBoxDecides)
{
    auto hive = registry();
    // Form shown after a 407: the save box starts unchecked and editable; accepting with it clear
    // still returns the account but creates no key under the current user.
    CProxyAccountDlg dialog(*hive, nullptr, false, false, nullptr);
    QCheckBox *save = dialog.findChild<QCheckBox *>();
    EXPECT_FALSE(save->isChecked());
    EXPECT_TRUE(save->isEnabled());
    edit(dialog, 0)->setText(QStringLiteral("sato"));
    dialog.accept();
    EXPECT_EQ(dialog.account().user, "sato");
    EXPECT_FALSE(dialog.saveFlag());
    EXPECT_FALSE(registry()->keyExists(RegistryRoot::CurrentUser, proxyaccount::kKey));
}

TEST_F(ProxyDialog, SecretStoreNamedInTheStatusLine)
{
    NullSecrets secrets;
    auto hive = registry();
    // With a secret store the status line names it, the password lands in the store, and no
    // Password value is written to the registry.
    CProxyAccountDlg dialog(*hive, &secrets, true, true, nullptr);
    EXPECT_EQ(dialog.statusText().toStdString(), res::net::proxySecretStore);
    edit(dialog, 0)->setText(QStringLiteral("kato"));
    edit(dialog, 1)->setText(QStringLiteral("s3"));
    dialog.accept();
    EXPECT_EQ(secrets.kept.at("kato"), "s3");
    EXPECT_FALSE(registry()->value(RegistryRoot::CurrentUser, proxyaccount::kKey, "Password"));
}

TEST(ErrorLogDialog, ShowsRefreshesAndCopies)
{
    CommunicationLog log;
    log.addLine("first");
    log.addLine("");
    log.addLine("二行目");
    CErrorLogDlg dialog(log);
    // The empty line is left out and each shown line ends with \n.
    EXPECT_EQ(dialog.shownText(), QStringLiteral("first\n二行目\n"));

    log.addLine("third");
    EXPECT_EQ(dialog.shownText(), QStringLiteral("first\n二行目\n")); // until 更新
    // Finds the refresh button by its resource text, so the label can change in res::dialog
    // without touching this test.
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == QString::fromUtf8(res::dialog::errorLogRefresh.data()))
            button->click();
    EXPECT_EQ(dialog.shownText(), QStringLiteral("first\n二行目\nthird\n"));

    auto *text = dialog.findChild<QPlainTextEdit *>();
    EXPECT_TRUE(text->isReadOnly());
    text->selectAll();
    // copySelection puts the selected text on the clipboard exactly as shown, with its \n endings.
    dialog.copySelection();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first\n二行目\nthird\n"));
}

} // namespace
