/*
 * Qt dialog that shows a snapshot of the communication log in a read-only, unwrapped text box,
 * with buttons to read the log again, copy the selection and close. It holds only a reference to
 * the log, so the log must outlive the dialog.
 */
#include "net/error_log_dialog.h"

#include "net/communication_log.h"
#include "res/dialog_texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString qs(std::string_view text)
{
    // A string_view need not end in NUL, so the length is passed.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

CErrorLogDlg::CErrorLogDlg(const CommunicationLog &log, QWidget *parent)
    : QDialog(parent)
    , m_log(log)
    , m_text(new QPlainTextEdit(this))
{
    setWindowTitle(qs(res::dialog::errorLogTitle));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *refreshButton
        = buttons->addButton(qs(res::dialog::errorLogRefresh), QDialogButtonBox::ActionRole);
    QPushButton *copyButton = buttons->addButton(qs(res::dialog::errorLogCopy), QDialogButtonBox::ActionRole);
    buttons->addButton(qs(res::dialog::closeButton), QDialogButtonBox::RejectRole);
    connect(refreshButton, &QPushButton::clicked, this, &CErrorLogDlg::refresh);
    connect(copyButton, &QPushButton::clicked, this, &CErrorLogDlg::copySelection);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(qs(res::dialog::errorLogText), this));
    layout->addWidget(m_text, 1);
    layout->addWidget(buttons);
    resize(560, 360);
    // Filled once here; lines logged later appear only after refresh.
    refresh();
}

void CErrorLogDlg::refresh()
{
    // The lines are copied under the log's lock; the text is built from the copy.
    QString text;
    for (const std::string &line : m_log.lines())
        text += QString::fromStdString(line) + QLatin1Char('\n');
    m_text->setPlainText(text);
    // Leaves the newest lines in view.
    m_text->moveCursor(QTextCursor::End);
}

void CErrorLogDlg::copySelection()
{
    m_text->copy();
}

QString CErrorLogDlg::shownText() const
{
    return m_text->toPlainText();
}
