#include "backgroundeditors.h"

#include <QDebug>

namespace BackgroundEditors {

void openEditor(BackgroundHost *, OVDevice *, const QString &path, std::optional<bool>)
{
    qInfo() << "no background editor yet; not opened for" << path;
}

void applyDefaultFile(const QString &path, const QString &model, const QString &serialNumber)
{
    qInfo() << "no background editor yet; default background not recorded:" << path << model << serialNumber;
}
}
