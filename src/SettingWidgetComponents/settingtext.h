#pragma once

#include "languageutilities.h"

// A text of the settings widgets in the current language, the default when the table lacks it.
inline QString settingText(const QString &key, const QString &fallback)
{
    return LanguageUtilities::instance()->getTranslation(key, fallback);
}
