#pragma once

#include "languageutilities.h"

#include <QFile>

// A text of the device views in the current language; the default when the language lacks it.
inline QString showWidgetText(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

// The style sheet of the device views' context menus: white items on grey, the chosen one blue.
inline QString showWidgetMenuStyle()
{
    QFile file(QStringLiteral(":/qss/QMenu.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
