/*
 * Maps each command to its action and an optional enabled test; execute runs an action only after
 * isEnabled passes.
 */
#include "app/command_handler.h"

void CCommandHandler::add(res::Command command, Action action, Enabled enabled)
{
    // Registering a command again replaces its earlier entry.
    m_entries[command] = Entry { std::move(action), std::move(enabled) };
}

bool CCommandHandler::isAvailable(res::Command command) const
{
    return m_entries.count(command) != 0;
}

bool CCommandHandler::isEnabled(res::Command command) const
{
    const auto it = m_entries.find(command);
    return it != m_entries.end() && (!it->second.enabled || it->second.enabled());
}

bool CCommandHandler::execute(res::Command command) const
{
    if (!isEnabled(command))
        return false;
    // at cannot throw here, because isEnabled has already found the entry.
    m_entries.at(command).action();
    return true;
}
