/*
 * Opens a shared library once, in the constructor, and looks functions up in it by name. The text
 * of a failure stays after a later success, so it tells something only right after a failed call.
 */
#include "runtimelibrary.h"

#include <dlfcn.h>

RuntimeLibrary::RuntimeLibrary(const char *soname)
    : m_soname(soname)
    , m_handle(::dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle) {
        const char *reason = ::dlerror();
        m_error = reason ? reason : m_soname + " could not be loaded";
    }
}

bool RuntimeLibrary::isOpen() const
{
    return m_handle != nullptr;
}

const std::string &RuntimeLibrary::error() const
{
    return m_error;
}

void *RuntimeLibrary::symbol(const char *name)
{
    void *found = m_handle ? ::dlsym(m_handle, name) : nullptr;
    if (m_handle && !found)
        m_error = m_soname + " has no " + name;
    return found;
}
