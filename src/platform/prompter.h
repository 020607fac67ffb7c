#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The one way the program shows a message to the user and reads the answer.
// The window program installs a message-box implementation; command-line runs
// print to stderr; tests script the answers and read back what was shown.

enum class PromptIcon { Stop, Exclamation, Information, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows a text; returns the button chosen.
    virtual PromptAnswer show(std::string_view text, PromptIcon icon, PromptButtons buttons) = 0;

    // Shows message `id` of the string table as it stands.
    PromptAnswer showMessage(int id, PromptIcon icon, PromptButtons buttons = PromptButtons::Ok);

    // The answer given when nobody can be asked: the first button.
    static PromptAnswer defaultAnswer(PromptButtons buttons);

    // The process-wide prompter; a StderrPrompter until one is installed.
    static Prompter &current();
    static void setCurrent(Prompter *prompter); // nullptr restores the default
};

// Prints every text to stderr and answers with the default button.
class StderrPrompter : public Prompter {
public:
    PromptAnswer show(std::string_view text, PromptIcon icon, PromptButtons buttons) override;
};

// For tests: records every prompt and answers from a queue (the default
// button once the queue is empty).
class ScriptedPrompter : public Prompter {
public:
    struct Prompt {
        std::string text;
        PromptIcon icon;
        PromptButtons buttons;
        bool operator==(const Prompt &) const = default;
    };

    PromptAnswer show(std::string_view text, PromptIcon icon, PromptButtons buttons) override;

    void queueAnswer(PromptAnswer answer) { m_answers.push_back(answer); }
    const std::vector<Prompt> &prompts() const { return m_prompts; }
    void clear() { m_prompts.clear(); }

private:
    std::deque<PromptAnswer> m_answers;
    std::vector<Prompt> m_prompts;
};

// Installs a prompter as the current one for the life of the guard.
class PrompterGuard {
public:
    explicit PrompterGuard(Prompter &prompter) { Prompter::setCurrent(&prompter); }
    ~PrompterGuard() { Prompter::setCurrent(nullptr); }
    PrompterGuard(const PrompterGuard &) = delete;
    PrompterGuard &operator=(const PrompterGuard &) = delete;
};
