/*
 * Wraps dlopen, dlsym and dlclose with one handle at a time, released before loading another and
 * on destruction.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>

bool DynamicLibrary::load(const std::string &path)
{
    unload();
    // RTLD_NOW makes unresolved symbols fail the load itself rather than a later call.
    m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *error = ::dlerror();
        m_error = error ? error : "dlopen failed";
    }
    return m_handle != nullptr;
}

void DynamicLibrary::unload()
{
    if (m_handle) {
        ::dlclose(m_handle);
        m_handle = nullptr;
    }
}

void *DynamicLibrary::symbol(const char *name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}
