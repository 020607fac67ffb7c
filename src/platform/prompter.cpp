/*
 * Keeps a process-wide pointer to the installed prompter and falls back to a static
 * StderrPrompter. It supplies the first-button answer used when nobody is asked. The stderr
 * prompter prints an icon word and the text. The scripted prompter logs each prompt and pops
 * queued answers.
 */
#include "platform/prompter.h"

#include "res/strings.h"

#include <cstdio>

namespace {
// This pointer does not own the prompter; whoever installs one must keep it alive until it is
// replaced or reset.
Prompter *g_current = nullptr;

const char *iconName(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Stop:
        return "error";
    case PromptIcon::Exclamation:
        return "warning";
    case PromptIcon::Information:
        return "info";
    case PromptIcon::Question:
        return "question";
    }
    // Reached only for a value outside the enum; the printed label is then empty.
    return "";
}
} // namespace

PromptAnswer Prompter::showMessage(int id, PromptIcon icon, PromptButtons buttons)
{
    return show(res::message(id), icon, buttons);
}

PromptAnswer Prompter::defaultAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
    case PromptButtons::OkCancel:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        return PromptAnswer::Yes;
    case PromptButtons::RetryCancel:
        return PromptAnswer::Retry;
    }
    return PromptAnswer::Ok;
}

Prompter &Prompter::current()
{
    static StderrPrompter fallback;
    return g_current ? *g_current : fallback;
}

void Prompter::setCurrent(Prompter *prompter)
{
    g_current = prompter;
}

PromptAnswer StderrPrompter::show(std::string_view text, PromptIcon icon, PromptButtons buttons)
{
    // %.* with the size is used because a string_view need not end in a null.
    std::fprintf(stderr, "%s: %.*s\n", iconName(icon), static_cast<int>(text.size()), text.data());
    return defaultAnswer(buttons);
}

PromptAnswer ScriptedPrompter::show(std::string_view text, PromptIcon icon, PromptButtons buttons)
{
    m_prompts.push_back({ std::string(text), icon, buttons });
    if (m_answers.empty())
        return defaultAnswer(buttons);
    PromptAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
