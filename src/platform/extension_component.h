#pragma once

#include "platform/dynamic_library.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The optional extension library (libtorex.so in the program folder). It is
// loaded on first need; while it is absent every call answers -1 and each
// feature that asks it behaves as without the extension.
class ExtensionComponent {
public:
    static constexpr const char *kLibraryName = "libtorex.so";
    static constexpr const char *kUninstallerName = "Torex_Uninstall";
    static constexpr int kAbsent = -1;
    // Asked once per run, the first time the extension is used.
    static constexpr int kFirstUseCode = 23;

    explicit ExtensionComponent(std::string programFolder)
        : m_programFolder(std::move(programFolder))
    {
    }

    // ParseCommand(code, first, second); -1 when the library or entry is absent.
    int parseCommand(int code, intptr_t first = 0, intptr_t second = 0);

    // The first use of the extension in this run asks code 23; true when it
    // answered 0, in which case the caller releases the mouse and starts the
    // "SE登録" command. Later calls return false without asking.
    bool takeFirstUseRegistration();
    // Whether any code has been asked in this run.
    bool hasBeenUsed() const { return m_used; }

    bool isLoaded() const { return m_library.isLoaded(); }
    // Whether the extension is installed (loads it without asking anything).
    bool isAvailable() { return ensureLoaded(); }
    void unload();

    // "拡張キットのアンインストール": asks for confirmation, unloads the
    // library and starts the uninstaller from the program folder (or says it
    // is missing). True when the uninstaller was started.
    bool uninstall();

private:
    bool ensureLoaded();

    std::string m_programFolder;
    DynamicLibrary m_library;
    bool m_loadTried = false;
    bool m_firstUseAsked = false;
    bool m_used = false;
    int (*m_parseCommand)(int, intptr_t, intptr_t) = nullptr;
};

// A zeroed 1024-byte buffer holding a text, for the component to read and
// write. A longer text is cut to fit with its terminating NUL.
class ExtensionBuffer {
public:
    static constexpr size_t kSize = 1024;

    explicit ExtensionBuffer(std::string_view bytes = {})
    {
        if (!bytes.empty())
            std::memcpy(m_bytes.data(), bytes.data(), std::min(bytes.size(), m_bytes.size() - 1));
    }
    intptr_t address() { return reinterpret_cast<intptr_t>(m_bytes.data()); }
    // What the component left there, up to the first NUL.
    std::string text() const
    {
        return std::string(m_bytes.data(), ::strnlen(m_bytes.data(), m_bytes.size()));
    }

private:
    std::array<char, kSize> m_bytes {};
};
