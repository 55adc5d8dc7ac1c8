#pragma once

#include "languageutilities.h"

// The current language's text for the key; the default when the language lacks it.
inline QString editorText(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(defaultText));
}
