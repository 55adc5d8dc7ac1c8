#pragma once

#include "languageutilities.h"
#include "manifestvalues.h"
#include "ovcoreconfiguration.h"
#include "profileinformation.h"
#include "utilities.h"

#include <QString>
#include <QStringList>

// What the profile panels share: their translated texts, the model that has no scene list and
// the reading of binding slots.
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

// Whether both scene lists show the profile for the device's serial number: its own profiles and
// the test profiles, which belong to every device of the model.
inline bool isListedFor(const ProfileInformation &profile, const QString &serialNumber)
{
    return profile.DeviceSerialNumber == serialNumber || profile.sceneCategory == ManifestValues::testCategory;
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
