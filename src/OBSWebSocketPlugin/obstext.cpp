/*
 * Decodes key and default text as UTF-8 for the LanguageUtilities lookup.
 */
#include "obstext.h"

#include "languageutilities.h"

QString obsText(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}
