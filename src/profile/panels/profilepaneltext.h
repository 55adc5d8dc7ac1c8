#pragma once

#include "languageutilities.h"

#include <QString>
#include <QStringList>

// What the profile panels share: their translated texts, the model that has no scene list and the
// reading of binding slots.
namespace ProfilePanelText {
inline const QString noSceneListModel = QStringLiteral("Orvane[Drunel]");

inline QString text(const QString &key, const QString &defaultText)
{
    return LanguageUtilities::instance()->getTranslation(key, defaultText);
}

// The translated "None" a binding slot shows for no application.
inline QString noneText()
{
    return text(QStringLiteral("None"), QStringLiteral("无"));
}

// The identifiers a scene row shows: empty entries and "None" bind nothing.
inline QStringList boundIdentifiers(const QStringList &identifiers)
{
    QStringList bound;
    for (const QString &identifier : identifiers) {
        if (!identifier.isEmpty() && identifier != noneText())
            bound.append(identifier);
    }
    return bound;
}
}
