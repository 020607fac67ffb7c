#pragma once

#include "platform/prompter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the installation asks and tells the person at the machine. The window
// program answers with dialogs; an unattended run answers as a user would
// by default and prints what it did; tests script the answers.
class SetupUi {
public:
    enum class WelcomeChoice { Install, ReadDocuments, Cancel };

    struct DestinationRequest {
        std::string perUserProposal; // without a final "/"
        std::string forEveryoneProposal;
        bool forEveryone = false; // the scope selected at first
        std::vector<std::string> setupTypes; // empty: the list is disabled
        std::string preferredType; // selected at first when offered
    };
    struct DestinationChoice {
        std::string folder;
        std::string setupType; // "Setup" when none was selected
        bool forEveryone = false;
        bool operator==(const DestinationChoice &) const = default;
    };

    virtual ~SetupUi() = default;

    // A message box; `unattended` is the answer an unattended run gives.
    virtual PromptAnswer message(
        std::string_view text, PromptIcon icon, PromptButtons buttons, PromptAnswer unattended)
        = 0;
    // One line about a step done (warning: something did not work).
    virtual void note(const std::string &line, bool warning) = 0;
    virtual WelcomeChoice welcome(bool initFlag) = 0;
    // The licence text, or nullopt when the file is missing; true: agreed.
    virtual bool licence(const std::optional<std::string> &text) = 0;
    virtual std::optional<DestinationChoice> destination(const DestinationRequest &request) = 0;
    // Installing or removing for everyone without root: nullopt to go on as
    // we are (writes will fail), else the exit code of `setup` run again with
    // `arguments` through pkexec.
    virtual std::optional<int> restartElevated(const std::vector<std::string> &arguments) = 0;
    // The wait cursor and the progress window around the file steps.
    virtual void beginWork() { }
    virtual void endWork() { }
};
