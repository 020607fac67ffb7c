/*
 * Answers every setup question without a user: messages and notes go to the two streams one line
 * each, and every choice is a fixed default.
 */
#include "setup/unattended_ui.h"

#include <algorithm>
#include <string>

PromptAnswer UnattendedUi::message(
    std::string_view text, PromptIcon icon, PromptButtons, PromptAnswer unattended)
{
    // Questions are answered; only failures are errors.
    std::string line(text);
    // Line breaks become spaces so each message stays a single output line; carriage returns are
    // dropped.
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::erase(line, '\r');
    const bool error = icon == PromptIcon::Stop || icon == PromptIcon::Exclamation;
    std::fprintf(error ? m_err : m_out, "%s\n", line.c_str());
    std::fflush(error ? m_err : m_out);
    // The answer is the caller's default for unattended runs, whatever buttons were offered.
    return unattended;
}

void UnattendedUi::note(const std::string &line, bool warning)
{
    std::FILE *stream = warning ? m_err : m_out;
    std::fprintf(stream, warning ? "warning: %s\n" : "%s\n", line.c_str());
    std::fflush(stream);
}

SetupUi::WelcomeChoice UnattendedUi::welcome(bool)
{
    return WelcomeChoice::Install;
}

bool UnattendedUi::licence(const std::optional<std::string> &text)
{
    // Running unattended is the administrator's agreement.
    return text.has_value();
}

std::optional<SetupUi::DestinationChoice> UnattendedUi::destination(const DestinationRequest &request)
{
    // Only the first request gets the proposed folder; the counter makes any later request return
    // nullopt.
    if (m_destinationsAsked++ > 0)
        return std::nullopt; // the first answer did not work; nobody can give another
    DestinationChoice choice;
    choice.forEveryone = request.forEveryone;
    choice.folder = request.forEveryone ? request.forEveryoneProposal : request.perUserProposal;
    const auto &types = request.setupTypes;
    // The preferred setup type counts only when it is among the offered ones; otherwise the first
    // offered type is used, or "Setup" when none is offered.
    if (!request.preferredType.empty()
        && std::find(types.begin(), types.end(), request.preferredType) != types.end())
        choice.setupType = request.preferredType;
    else
        choice.setupType = types.empty() ? std::string("Setup") : types.front();
    return choice;
}

std::optional<int> UnattendedUi::restartElevated(const std::vector<std::string> &)
{
    return std::nullopt;
}
