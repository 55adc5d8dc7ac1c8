/*
 * Reads one transition from a JSON object that is already extracted, not from a message text. That
 * lets OBSTransition build one per array element.
 */
#include "obstransitionsettings.h"

OBSTransitionSettings::OBSTransitionSettings(const QJsonObject &data) : OBSRecord(data) {}

QString OBSTransitionSettings::transitionName() const
{
    return text(QStringLiteral("transitionName"));
}

QString OBSTransitionSettings::transitionKind() const
{
    return text(QStringLiteral("transitionKind"));
}

int OBSTransitionSettings::transitionDuration() const
{
    return integer(QStringLiteral("transitionDuration"));
}

bool OBSTransitionSettings::transitionFixed() const
{
    return boolean(QStringLiteral("transitionFixed"));
}

bool OBSTransitionSettings::transitionConfigurable() const
{
    return boolean(QStringLiteral("transitionConfigurable"));
}

// Handed on as plain JSON, so the caller has to know the fields of the transition kind.
QJsonObject OBSTransitionSettings::transitionSettings() const
{
    return object(QStringLiteral("transitionSettings"));
}
