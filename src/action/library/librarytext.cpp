/*
 * Wraps the language singleton so that callers can pass plain UTF-8 literals.
 */
#include "librarytext.h"

#include "languageutilities.h"

namespace LibraryText {
QString translated(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(defaultText));
}
}
