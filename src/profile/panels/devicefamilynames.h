#pragma once

#include <QHash>
#include <QString>

// Hardware family number to the family name the marketplace knows a device by ("deviceUuid").
// Built once; families without a name are absent.
const QHash<int, QString> &getDeviceFamilyNames();
