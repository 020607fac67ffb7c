// The setup dialogs, driven headless.
#include "setup/destination_dialog.h"
#include "setup/licence_dialog.h"
#include "setup/welcome_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// A request with both folder proposals and no setup types, which is what the dialog gets when
// there is no Setup.ini.
SetupUi::DestinationRequest request()
{
    SetupUi::DestinationRequest r;
    r.perUserProposal = "/home/u/.local/share/plannora";
    r.forEveryoneProposal = "/usr/local/lib/plannora";
    return r;
}

} // namespace

TEST(DestinationDialog, ProposesTheFolderAndNoTypeWithoutSetupIni)
{
    CDestinationDlg dialog(request());
    const SetupUi::DestinationChoice choice = dialog.choice();
    EXPECT_EQ(choice.folder, "/home/u/.local/share/plannora");
    // With no setup types, the type falls back to the section name "Setup", and the type combo box
    // stays disabled.
    EXPECT_EQ(choice.setupType, "Setup");
    EXPECT_FALSE(choice.forEveryone);
    EXPECT_FALSE(dialog.findChild<QComboBox *>()->isEnabled());
}

TEST(DestinationDialog, TheFolderFollowsTheScopeAndTheFirstTypeIsSelected)
{
    SetupUi::DestinationRequest r = request();
    r.setupTypes = { "営業部", "会議室" };
    CDestinationDlg dialog(r);
    EXPECT_EQ(dialog.choice().setupType, "営業部");
    const auto radios = dialog.findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 2);
    // The second radio button chooses an install for everyone, and checking it switches the folder
    // to that scope's proposal.
    radios[1]->setChecked(true);
    EXPECT_TRUE(dialog.choice().forEveryone);
    EXPECT_EQ(dialog.choice().folder, "/usr/local/lib/plannora");
    // A folder the user typed stays when the scope changes.
    dialog.findChild<QLineEdit *>()->setText("/opt/Plannora/");
    radios[0]->setChecked(true);
    EXPECT_EQ(dialog.choice().folder, "/opt/Plannora");
}

TEST(LicenceDialog, AgreeIsDisabledWithoutTheLicenceText)
{
    CLicenceDlg missing(std::nullopt);
    CLicenceDlg present(std::string("条項"));
    // The agree button is taken to be the first button in the dialog's button box.
    auto agree = [](QDialog &dialog) { return dialog.findChild<QDialogButtonBox *>()->buttons().front(); };
    EXPECT_FALSE(agree(missing)->isEnabled());
    EXPECT_TRUE(agree(present)->isEnabled());
}

TEST(WelcomeDialog, ReadingTheDocumentsIsOfferedOnlyWithInit)
{
    CWelcomeDlg plain(false);
    CWelcomeDlg init(true);
    // The second radio button is enabled only when the dialog is built with true, and the third
    // stays disabled even then.
    EXPECT_FALSE(plain.findChildren<QRadioButton *>()[1]->isEnabled());
    EXPECT_TRUE(init.findChildren<QRadioButton *>()[1]->isEnabled());
    EXPECT_FALSE(init.findChildren<QRadioButton *>()[2]->isEnabled());
}
