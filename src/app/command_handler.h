#pragma once

#include "res/menu_table.h"

#include <functional>
#include <map>

// The one place every menu command and key arrives. Each part of the program
// registers the commands it carries out; a command nobody has registered is
// shown disabled, so the menu always lists everything the board will offer.
class CCommandHandler {
public:
    using Action = std::function<void()>;
    using Enabled = std::function<bool()>;

    // Registers what a command does, and when it may be used (always when
    // no condition is given).
    void add(res::Command command, Action action, Enabled enabled = {});
    bool isAvailable(res::Command command) const;
    bool isEnabled(res::Command command) const;
    // Carries out the command when it is enabled; false otherwise.
    bool execute(res::Command command) const;

private:
    struct Entry {
        Action action;
        Enabled enabled;
    };
    std::map<res::Command, Entry> m_entries;
};
