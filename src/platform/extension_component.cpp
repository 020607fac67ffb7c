/*
 * Loads the extension library on first need and forwards numbered commands to its ParseCommand
 * entry. Every call goes through ensureLoaded. uninstall asks the user before unloading the
 * library and starting the uninstaller.
 */
#include "platform/extension_component.h"

#include "platform/process_launcher.h"
#include "platform/prompter.h"

#include <unistd.h>

namespace {
constexpr int kAskUninstall = 57430;
constexpr int kUninstallerMissing = 57431;
} // namespace

bool ExtensionComponent::ensureLoaded()
{
    // Loading is tried once per object. After a failure or unload() it is not retried, so later
    // calls keep answering kAbsent.
    if (!m_loadTried) {
        m_loadTried = true;
        if (m_library.load(m_programFolder + kLibraryName))
            m_parseCommand = m_library.function<int (*)(int, intptr_t, intptr_t)>("ParseCommand");
    }
    return m_parseCommand != nullptr;
}

int ExtensionComponent::parseCommand(int code, intptr_t first, intptr_t second)
{
    if (!ensureLoaded())
        return kAbsent;
    m_used = true;
    return m_parseCommand(code, first, second);
}

bool ExtensionComponent::takeFirstUseRegistration()
{
    if (m_firstUseAsked)
        return false;
    // The flag is set before asking, so a -1 from an absent library also uses up the one question.
    m_firstUseAsked = true;
    return parseCommand(kFirstUseCode) == 0;
}

void ExtensionComponent::unload()
{
    m_parseCommand = nullptr;
    m_library.unload();
}

bool ExtensionComponent::uninstall()
{
    Prompter &prompter = Prompter::current();
    if (prompter.showMessage(kAskUninstall, PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
        return false;
    unload();
    const std::string uninstaller = m_programFolder + kUninstallerName;
    if (::access(uninstaller.c_str(), X_OK) != 0 || !processlauncher::startDetached(uninstaller, {})) {
        prompter.showMessage(kUninstallerMissing, PromptIcon::Exclamation);
        return false;
    }
    return true;
}
