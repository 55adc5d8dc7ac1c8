#include "profileimportwiring.h"

#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDebug>

namespace ProfileImportWiring {

void connect(OVProfileManager *store, OVActionCanvasWidget *canvas)
{
    QObject::connect(store, &OVProfileManager::sigImportProfile, canvas,
                     [canvas](const QString &model, const ProfileInformation &information) {
                         Utilities::saveDeviceConfig(model, information.profileName, information.profilePath,
                                                     information.DeviceSerialNumber, QString());
                         if (const auto view = canvas->getDeviceWidget(model, information.DeviceSerialNumber))
                             view->initPageWidget();
                     });
}

void importArguments(OVProfileManager *store, const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        const QString lower = argument.toLower();
        if (lower.endsWith(QLatin1String(".orvaneprofile")) || lower.endsWith(QLatin1String(".ovprofile"))
            || lower.endsWith(QLatin1String(".gruvelprofile"))) {
            if (!store->importProfile(argument))
                qWarning() << "配置文件未导入：" << argument;
        }
    }
}
}
