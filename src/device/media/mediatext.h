#pragma once

#include "languageutilities.h"

#include <QString>

// The media windows' texts in the current language, by key and default text.
namespace MediaText {
inline QString tr(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(defaultText));
}
}
