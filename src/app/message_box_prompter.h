#pragma once

#include "platform/prompter.h"

class QWidget;

// Shows each prompt as a modal QMessageBox over the given parent window.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    void setParent(QWidget *parent) { m_parent = parent; }
    PromptAnswer show(std::string_view text, PromptIcon icon, PromptButtons buttons) override;

private:
    QWidget *m_parent;
};
