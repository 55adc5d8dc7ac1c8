#pragma once

#include "languageutilities.h"

// A text of the device views in the current language; the default when the language lacks it.
inline QString showWidgetText(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}
