#include "ovdevicedisplaywidget.h"

#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Key tooltips: the description of each key's action in its plugin's translation file.

// The "Tooltip" of the action in a translation file, empty when the file or the entry is missing;
// every key's tooltip comes from its plugin's file.
QString OVDeviceDisplayWidget::findTooltip(const QString &filePath, const QString &actionUUID)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(actionUUID)
        .toObject()
        .value(QLatin1String("Tooltip"))
        .toString();
}

void OVDeviceDisplayWidget::UpDateLabelShowTipToolTitle()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        const QString actionUUID = key->getActionData().UUID;
        const QString folder = OVPluginManager::instance()->findPluginPathByUUID(actionUUID);
        key->setToolTip(folder.isEmpty() ? QString()
                                         : findTooltip(Utilities::getTranslatedFilePath(edition, folder), actionUUID));
    }
}
