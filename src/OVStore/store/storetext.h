#pragma once

#include "languageutilities.h"

// A store text in the interface language; fallback (UTF-8) where the tables have none.
inline QString storeText(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(fallback));
}
