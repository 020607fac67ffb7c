/*
 * Puts the platform's Prompter on Qt: show builds a modal QMessageBox over the stored parent,
 * titled with a fixed resource message, turning the platform icon and button set into Qt values.
 * When the box closes, the button clicked is turned back into a PromptAnswer, and a box closed
 * without a button gets an answer chosen from the buttons that were offered.
 */
#include "app/message_box_prompter.h"

#include "res/strings.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon toQt(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Stop:
        return QMessageBox::Critical;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enum; the box then has no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // A button set outside the enum falls back to a single Ok.
    return QMessageBox::Ok;
}

PromptAnswer fromQt(int button, PromptButtons asked)
{
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    default:
        // Closed with Escape or the window's close button.
        return asked == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
}

} // namespace

PromptAnswer MessageBoxPrompter::show(std::string_view text, PromptIcon icon, PromptButtons buttons)
{
    const std::string_view title = res::message(57344);
    QMessageBox box(toQt(icon), QString::fromUtf8(title.data(), qsizetype(title.size())),
        QString::fromUtf8(text.data(), qsizetype(text.size())), toQt(buttons), m_parent);
    // exec returns the standard button clicked, which fromQt maps back to an answer.
    return fromQt(box.exec(), buttons);
}
