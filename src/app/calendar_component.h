#pragma once

#include "platform/dynamic_library.h"

#include <cstdint>
#include <string>

// The optional calendar component (libalmanor.so) behind the calendar display
// mode. It is loaded when that mode is first needed, from the folder its
// installation registered, else from the program folder.
class CalendarComponent {
public:
    static constexpr const char *kLibraryName = "libalmanor.so";
    static constexpr int kAbsent = -1;
    static constexpr int kMinimumInterfaceVersion = 99;

    // The commands the board sends.
    enum Code {
        InterfaceVersion = 0,
        Print = 1,
        RegisterCallbackA = 5,
        RegisterCallbackB = 9,
        SetDate = 14,
        RegisterCallbackC = 15,
        GetDate = 17,
        IsBusy = 23,
        OpenGroup = 26,
        SetClientRect = 28,
        SetDay = 29,
        Show = 30,
    };

    struct Rect {
        int32_t left, top, right, bottom;
    };

    // Loads the library and creates the component for the main window.
    // Shows message 57420 when the library cannot be loaded, and 57437 when
    // its interface is older than this program needs; false in both cases.
    bool create(const std::string &registeredFolder, const std::string &programFolder, void *mainWindow);

    // ParseCommand(handle, code, argument, object); -1 when absent.
    int parseCommand(int code, intptr_t argument = 0, void *object = nullptr);
    // The optional day-list entry; -1 when absent.
    int showListDialog(intptr_t argument);

    bool isCreated() const { return m_handle != nullptr; }

private:
    DynamicLibrary m_library;
    void *m_handle = nullptr;
    int (*m_parseCommand)(void *, int, intptr_t, void *) = nullptr;
    int (*m_showListDialog)(void *, intptr_t) = nullptr;
};
