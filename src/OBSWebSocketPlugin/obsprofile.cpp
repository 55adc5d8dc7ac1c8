#include "obsprofile.h"

OBSProfile::OBSProfile(const QString &message) : OBSRecord(fromResponse(message)) {}

QString OBSProfile::currentProfileName() const
{
    return text(QStringLiteral("currentProfileName"));
}

QStringList OBSProfile::profiles() const
{
    return textList(QStringLiteral("profiles"));
}
