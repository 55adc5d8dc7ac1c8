#pragma once

#include "profileinformation.h"

#include <QList>
#include <QString>
#include <QStringList>

// The order a model's scenes are shown in: the stored display order (DataCache.db), then the folder
// names of the profiles it does not name, in the profiles' order; in time linear in the profiles.
namespace DisplayOrder {
// The completed order of the profiles' folder names; a model without a stored order gets the
// profiles' own order stored.
QStringList completed(const QString &model, const QList<ProfileInformation> &profiles);
}
