#pragma once

#include <string>

// A system library opened when a feature first needs it instead of linked: loading one runs its
// start-up code and maps and relocates its tables, which a program not using the feature need not
// hold. Never closed, so the functions taken from it stay valid for the process.
class RuntimeLibrary
{
public:
    explicit RuntimeLibrary(const char *soname);

    bool isOpen() const;
    // Why opening or the last look-up failed.
    const std::string &error() const;
    // The function of that name; false (and the name in error) when the library lacks it.
    template<typename Function>
    bool resolve(const char *name, Function &function)
    {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

private:
    void *symbol(const char *name);

    std::string m_soname;
    void *m_handle = nullptr;
    std::string m_error;
};
