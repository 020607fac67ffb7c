#pragma once

#include <string>

// A shared library loaded at run time (dlopen), unloaded with the object.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary() { unload(); }
    DynamicLibrary(const DynamicLibrary &) = delete;
    DynamicLibrary &operator=(const DynamicLibrary &) = delete;

    bool load(const std::string &path);
    void unload();
    bool isLoaded() const { return m_handle != nullptr; }
    // The address of an exported symbol, nullptr when absent or not loaded.
    void *symbol(const char *name) const;
    template <typename Function> Function function(const char *name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }
    // The loader's explanation of the last failure.
    const std::string &errorText() const { return m_error; }

private:
    void *m_handle = nullptr;
    std::string m_error;
};
