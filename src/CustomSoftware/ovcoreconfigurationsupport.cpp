#include "customsoftwarelog.h"
#include "ovcoreconfiguration.h"

#include "datafolders.h"
#include "devicedatasheet.h"
#include "supportdevicesfactoryregistry.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

namespace {
// Names an edition accepts without listing them in its configuration file, by edition identifier.
const QHash<QString, QStringList> &hiddenDeviceTable()
{
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("HEMBRAST"), {QStringLiteral("Ketterin HEMBRAST")}},
        {QStringLiteral("Verrow"),
         {QStringLiteral("Orvane Tavrik"), QStringLiteral("Orvane TavrikS"), QStringLiteral("Orvane TavrikSV3"),
          QStringLiteral("Orvane Tavrik "), QStringLiteral(" Orvane Tavrik "), QStringLiteral("VirtualOrvane")}},
    };
    return table;
}

QMutex supportSetMutex;
bool everyModelAdmitted = false;

// The support set of the build edition, created by the first decision that finds its factory and kept.
QSharedPointer<CustomSupportDevicesBase> editionSupportSet()
{
    const QString build = OVCoreConfiguration::getBuildEdition();
    const QSharedPointer<CustomSupportDevicesFactoryBase> factory =
        SupportDevicesFactoryRegistry::instance()->getFactory(build);

    QMutexLocker locker(&supportSetMutex);
    static QHash<QString, QSharedPointer<CustomSupportDevicesBase>> sets;
    QSharedPointer<CustomSupportDevicesBase> &set = sets[build];
    if (factory && !set)
        set = factory->CreateInstance();
    return set;
}

// Lists what the edition accepts; the file is written only when its text changes.
void writeSupportDeviceFile(const QStringList &shown, const QStringList &hidden)
{
    static QMutex mutex;
    static QString lastPath;
    static QByteArray lastText;

    const QString folder = DataFolders::config();
    const QString path = QDir(folder).filePath(QStringLiteral("OrvaneSupportDevice.txt"));
    const QByteArray text = ("show device :\n" + shown.join('\n') + " \nhide device :\n" + hidden.join('\n')).toUtf8();

    QMutexLocker locker(&mutex);
    if (path == lastPath && text == lastText && QFile::exists(path))
        return;
    QDir().mkpath(folder);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcCustomSoftware).noquote() << "OrvaneSupportDevice.txt Failed to open file:" << file.errorString();
        return;
    }
    if (file.write(text) != text.size()) {
        qCWarning(lcCustomSoftware).noquote() << "OrvaneSupportDevice.txt Failed to write file:" << file.errorString();
        return;
    }
    lastPath = path;
    lastText = text;
}
}

void OVCoreConfiguration::admitEveryModel(bool admit) { everyModelAdmitted = admit; }

bool OVCoreConfiguration::isSupportThisDevice(const QString &name)
{
    // The on-screen virtual device needs no hardware: every edition has it.
    if (name == QLatin1String("VirtualOrvane"))
        return true;
    const QSharedPointer<CustomSupportDevicesBase> supportSet = editionSupportSet();
    const QString prefix = name.split(QLatin1Char('_')).first();
    // A model with no family and no name of its own (the dial pod) is known by its USB identifiers.
    if (everyModelAdmitted
        && (DeviceDatasheet::getOriginType(prefix) != 0 || !getDeviceByDeviceInfoName(prefix).isEmpty()
            || DeviceDatasheet::getDeviceVpidByUUID(prefix).first != 0))
        return true;

    const QStringList shown = getSupportDevice();
    if (shown.contains(name) || shown.contains(prefix))
        return true;

    const QStringList hidden = getHiddenDevices();
    if (hidden.contains(name) || hidden.contains(prefix))
        return true;
    // The support set is asked only when the edition configures names of its own.
    if (!shown.isEmpty() && supportSet && supportSet->isSupported(prefix))
        return true;

    writeSupportDeviceFile(shown, hidden);
    return false;
}

QStringList OVCoreConfiguration::getHiddenDevices()
{
    return hiddenDeviceTable().value(getSoftwareUUID());
}

QString OVCoreConfiguration::getDeviceByVidPid(int vendorId, int productId)
{
    const QString model = DeviceDatasheet::getDeviceUUIDByVpid(static_cast<unsigned>(vendorId),
                                                                static_cast<unsigned>(productId));
    return model.isEmpty() ? QStringLiteral("UnknownDevice") : model;
}
