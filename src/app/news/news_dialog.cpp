/*
 * Builds the modal news window. The constructor splits an "@Font=" first line off the text with
 * NewsFile::shown, shows the rest read-only in that face, and offers Close and Save As. Save As
 * writes the shown text back as CP932 through textfile::replaceContents and reports a failure with
 * a message. For a closing notice the destructor posts a queued close to the target window, which
 * therefore closes only after this dialog is gone.
 */
#include "app/news/news_dialog.h"

#include "app/news/news_file.h"
#include "board/qt/qt_strings.h"
#include "group/text_file.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"
#include "res/dialog_texts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kMessageWriteFailed = 7;
// The face an "@Font=" line names is shown at this size.
constexpr int kFontPoints = 11;

} // namespace

NewsDialog::NewsDialog(const std::string &groupName, const std::string &text, bool closing,
    QWidget *closeTarget, QWidget *parent)
    : QDialog(parent)
    , m_closing(closing)
    , m_closeTarget(closeTarget)
{
    const NewsFile::Shown shown = NewsFile::shown(text);
    m_shown = shown.text;
    setWindowTitle(qs(res::dialog::news123TitlePrefix) + qs(groupName));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    heading->addWidget(icon);
    heading->addWidget(new QLabel(qs(res::dialog::news123Text), this), 1);
    layout->addLayout(heading);

    m_box = new QPlainTextEdit(this);
    m_box->setReadOnly(true);
    m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box gets LF line ends; m_shown keeps CR LF, so a saved file has the same line ends as
    // the file that was read.
    m_box->setPlainText(qs(m_shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Without an "@Font=" line the box keeps its default font.
    if (!shown.fontFace.empty()) {
        QFont font(qs(shown.fontFace));
        font.setPointSize(kFontPoints);
        m_box->setFont(font);
    }
    m_box->setMinimumSize(460, 260);
    layout->addWidget(m_box, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(qs(res::dialog::closeButton), QDialogButtonBox::RejectRole);
    // Close is the default button, so Enter closes; Save As does not become the default when it
    // takes focus.
    close->setDefault(true);
    m_save = buttons->addButton(qs(res::dialog::news123SaveAs), QDialogButtonBox::ActionRole);
    m_save->setAutoDefault(false);
    // Close has the reject role, so Close and Escape both leave through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &NewsDialog::saveAs);
    layout->addWidget(buttons);
}

// A closing notice ends the program once it has been read: the main window
// is asked to close as if the user had closed it.
NewsDialog::~NewsDialog()
{
    // QPointer turns null when the target was destroyed first, so nothing is posted then; the
    // queued call runs from the event loop, after this dialog has returned from exec.
    if (m_closing && m_closeTarget)
        QMetaObject::invokeMethod(m_closeTarget.data(), &QWidget::close, Qt::QueuedConnection);
}

void NewsDialog::saveAs()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(qtFileFilter(res::dialog::textFileFilter));
    // Choosing an existing file asks before it is overwritten.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // Cancelling, or no file chosen, writes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (!saveTo(dialog.selectedFiles().constFirst()))
        Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
}

bool NewsDialog::saveTo(const QString &path) const
{
    // The UTF-8 text is converted back to CP932, the encoding readText decodes from.
    return textfile::replaceContents(path.toStdString(), textcodec::utf8ToCp932(m_shown));
}
