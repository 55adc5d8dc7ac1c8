#include "ovcoreconfiguration.h"

#include <QMutex>

namespace {
QMutex editionMutex;
QString buildEditionIdentifier;
}

void OVCoreConfiguration::setBuildEdition(const QString &buildEdition)
{
    QMutexLocker locker(&editionMutex);
    buildEditionIdentifier = buildEdition;
}

QString OVCoreConfiguration::getBuildEdition()
{
    QMutexLocker locker(&editionMutex);
    return buildEditionIdentifier;
}
