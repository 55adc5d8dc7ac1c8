#include "displayorder.h"

#include "ovcoreconfiguration.h"
#include "utilities.h"

#include <QSet>

namespace DisplayOrder {

QStringList completed(const QString &model, const QList<ProfileInformation> &profiles)
{
    QStringList names;
    names.reserve(profiles.size());
    for (const ProfileInformation &profile : profiles)
        names.append(profile.profileName);
    QStringList order = Utilities::getDisplayProfileList(OVCoreConfiguration::getSoftwareUUID(), model, names);
    QSet<QString> ordered(order.cbegin(), order.cend());
    for (const QString &name : std::as_const(names)) {
        if (!ordered.contains(name)) {
            ordered.insert(name);
            order.append(name);
        }
    }
    return order;
}
}
