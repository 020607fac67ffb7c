#pragma once

#include "setup/setup_ui.h"

#include <QWidget>

// The installer backdrop: a teal window over the desktop with
// "Plannora Setup" in white, shown while the installation runs.
class CSetupWindow : public QWidget {
    Q_OBJECT
public:
    explicit CSetupWindow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Answers the installation's questions with the dialogs and message boxes.
class WindowSetupUi : public SetupUi {
public:
    explicit WindowSetupUi(QWidget *parent)
        : m_parent(parent)
    {
    }
    PromptAnswer message(
        std::string_view text, PromptIcon icon, PromptButtons buttons, PromptAnswer unattended) override;
    void note(const std::string &line, bool warning) override;
    WelcomeChoice welcome(bool initFlag) override;
    bool licence(const std::optional<std::string> &text) override;
    std::optional<DestinationChoice> destination(const DestinationRequest &request) override;
    std::optional<int> restartElevated(const std::vector<std::string> &arguments) override;
    void beginWork() override;
    void endWork() override;

private:
    QWidget *m_parent;
};

// The dialogs' own message boxes (Prompter) go through the same window UI.
class SetupUiPrompter : public Prompter {
public:
    explicit SetupUiPrompter(SetupUi &ui)
        : m_ui(ui)
    {
    }
    PromptAnswer show(std::string_view text, PromptIcon icon, PromptButtons buttons) override
    {
        return m_ui.message(text, icon, buttons, Prompter::defaultAnswer(buttons));
    }

private:
    SetupUi &m_ui;
};
