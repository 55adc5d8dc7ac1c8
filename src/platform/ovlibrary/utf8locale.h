#pragma once

#include <locale.h>

// While alive, the calling thread converts texts as UTF-8 whatever the process locale is: Qt takes
// file names as UTF-8, and libarchive would fail on non-ASCII names in the "C" locale.
class Utf8Locale
{
public:
    Utf8Locale();
    ~Utf8Locale();
    Utf8Locale(const Utf8Locale &) = delete;
    Utf8Locale &operator=(const Utf8Locale &) = delete;

private:
    locale_t m_locale;
    locale_t m_previous = LC_GLOBAL_LOCALE;
};
