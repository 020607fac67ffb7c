/*
 * Shows two modal notices: an information box about uninstalling, built from resource texts, and a
 * start warning with a bold title, a "don't show again" check box and a button that opens an
 * information web page with the default handler. Only the warning changes anything: accepting it
 * with the box checked sets the settings' onServer to 1.
 */
#include "app/notice_dialog.h"

#include "app/settings.h"
#include "platform/process_launcher.h"
#include "res/dialog_texts.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString qs(std::string_view text)
{
    // The view is converted with its explicit length, so the text need not end with a null
    // character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

constexpr const char *kNetworkInstallPage = "https://www.velmora.example/plannora/network-install.html";

} // namespace

void showUninstallNotice(QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Plannora"),
        qs(res::dialog::uninstallNotice179Title), QMessageBox::Ok, parent);
    box.setInformativeText(qs(res::dialog::uninstallNotice179Text1) + QStringLiteral("\n\n")
        + qs(res::dialog::uninstallNotice179Text2));
    box.exec();
}

void showNetworkStartWarning(QWidget *parent, Settings &settings)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Plannora"));
    // The widgets are children of the dialog on the stack and are deleted with it when the
    // function returns.
    auto *layout = new QVBoxLayout(&dialog);
    auto *title = new QLabel(qs(res::dialog::networkStart162Title), &dialog);
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto *text = new QLabel(qs(res::dialog::networkStart162Text), &dialog);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *dontShow = new QCheckBox(qs(res::dialog::networkStart162DontShowAgain), &dialog);
    layout->addWidget(dontShow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QPushButton *moreInfo
        = buttons->addButton(qs(res::dialog::networkStart162MoreInfo), QDialogButtonBox::ActionRole);
    QObject::connect(moreInfo, &QPushButton::clicked,
        [] { processlauncher::openWithDefaultHandler(kNetworkInstallPage); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // Escape or the window's close button rejects, so onServer is left as it was even with the box
    // checked; an unchecked box never resets it.
    if (dialog.exec() == QDialog::Accepted && dontShow->isChecked())
        settings.onServer = 1;
}
