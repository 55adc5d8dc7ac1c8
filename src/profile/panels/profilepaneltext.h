#pragma once

#include "languageutilities.h"

#include <QString>

// What the profile panels share: their translated texts and the model that has no scene list.
namespace ProfilePanelText {
inline const QString noSceneListModel = QStringLiteral("Orvane[Drunel]");

inline QString text(const QString &key, const QString &defaultText)
{
    return LanguageUtilities::instance()->getTranslation(key, defaultText);
}
}
