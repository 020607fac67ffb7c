/*
 * Loads the calendar library, creates its component once and forwards commands to it; both
 * forwarding calls return kAbsent while no component exists.
 */
#include "app/calendar_component.h"

#include "platform/prompter.h"

namespace {
constexpr int kCannotLoad = 57420;
constexpr int kTooOld = 57437;
} // namespace

bool CalendarComponent::create(
    const std::string &registeredFolder, const std::string &programFolder, void *mainWindow)
{
    // A second call reuses the existing component.
    if (m_handle)
        return true;
    bool loaded = !registeredFolder.empty() && m_library.load(registeredFolder + "/" + kLibraryName);
    if (!loaded)
        loaded = m_library.load(programFolder + kLibraryName);
    using CreateFunction = void *(*)(const Rect *, void *, int);
    const auto createAm = loaded ? m_library.function<CreateFunction>("CreateAm") : nullptr;
    m_parseCommand
        = loaded ? m_library.function<int (*)(void *, int, intptr_t, void *)>("ParseCommand") : nullptr;
    // Both entries are required; ShowListDialog below is optional and may stay null.
    if (!createAm || !m_parseCommand) {
        m_parseCommand = nullptr;
        m_library.unload();
        Prompter::current().showMessage(kCannotLoad, PromptIcon::Stop);
        return false;
    }
    m_showListDialog = m_library.function<int (*)(void *, intptr_t)>("ShowListDialog");

    const Rect initial { 0, 0, 1, 1 };
    m_handle = createAm(&initial, mainWindow, 0);
    // The version query goes through parseCommand, which needs m_handle to be set first.
    if (m_handle && parseCommand(InterfaceVersion) < kMinimumInterfaceVersion) {
        Prompter::current().showMessage(kTooOld, PromptIcon::Exclamation);
        m_handle = nullptr;
    }
    return m_handle != nullptr;
}

int CalendarComponent::parseCommand(int code, intptr_t argument, void *object)
{
    // Returns kAbsent when no component exists or the entry was not found.
    return m_handle && m_parseCommand ? m_parseCommand(m_handle, code, argument, object) : kAbsent;
}

int CalendarComponent::showListDialog(intptr_t argument)
{
    return m_handle && m_showListDialog ? m_showListDialog(m_handle, argument) : kAbsent;
}
