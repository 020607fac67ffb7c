#pragma once

#include "setup/setup_ui.h"

#include <cstdio>

// Answers as a user would by default (or as the command line says) and
// shows nothing: steps go to standard output, errors and warnings to
// standard error, one line each.
class UnattendedUi : public SetupUi {
public:
    explicit UnattendedUi(std::FILE *out = stdout, std::FILE *err = stderr)
        : m_out(out)
        , m_err(err)
    {
    }

    PromptAnswer message(
        std::string_view text, PromptIcon icon, PromptButtons buttons, PromptAnswer unattended) override;
    void note(const std::string &line, bool warning) override;
    WelcomeChoice welcome(bool initFlag) override;
    bool licence(const std::optional<std::string> &text) override;
    std::optional<DestinationChoice> destination(const DestinationRequest &request) override;
    std::optional<int> restartElevated(const std::vector<std::string> &arguments) override;

private:
    std::FILE *m_out;
    std::FILE *m_err;
    int m_destinationsAsked = 0;
};
