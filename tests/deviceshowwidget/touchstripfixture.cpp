/*
 * Builds a touch strip over a recording backend and a real stored profile, so a test can load
 * items, look at the labels and read the manifest back. The constructor opens the device and makes
 * the strip; create() or load() then writes a profile and its pictures and has the strip read it.
 * The on-disk readers flush the store first and use the profile kept from the last create() call,
 * so they need that call before them.
 */
#include "touchstripfixture.h"

#include "devicewidgetfactory.h"
#include "devicewidgetmakers.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "testfiles.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QUuid>

// The device owns the backend; m_backend is a plain pointer for the tests, valid as long as
// m_device lives. It is declared before m_device, so it is set by the time the device's
// initialiser reads it.
TouchStripFixture::TouchStripFixture()
    : m_backend(new RecordingDeviceBackend)
    , m_device(std::make_unique<OVDevice>(std::unique_ptr<RecordingDeviceBackend>(m_backend)))
    , m_holder(std::make_unique<QWidget>())
{
    m_device->setCurrentDeviceUUID(model);
    m_device->open(1, 2, serial, false);
    DeviceWidgetMakers::registerAll();
    DeviceWidgetFactory::Context context;
    context.device = m_device.get();
    context.model = model;
    context.serialNumber = serial;
    m_strip = qobject_cast<OVActionTouchBarWidget *>(
        DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::touchStrip), context, m_holder.get()));
    m_holder->resize(500, 120);
}

TouchStripFixture::~TouchStripFixture()
{
    OVProfileManager::instance()->flushManifests();
}

QJsonObject TouchStripFixture::pluginItem(int width) const
{
    return item(Qt::gray, width, 0, QStringLiteral("com.example.strip.action"));
}

QJsonObject TouchStripFixture::item(const QColor &colour, int width, int height, const QString &uuid) const
{
    // The file name carries the colour: red gives "#ff0000" and so "ff0000.png", which create()
    // turns back into the fill. Items of equal colour share one file.
    const QString name = colour.name().mid(1) + QStringLiteral(".png");
    QJsonObject settings;
    if (width > 0)
        settings.insert(QStringLiteral("touchbarWidth"), width);
    if (height > 0)
        settings.insert(QStringLiteral("touchbarHeight"), height);
    return {{"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
            {"UUID", uuid},
            {"Name", "Hotkey"},
            {"Controller", "Keypad"},
            {"Settings", settings},
            {"State", 0},
            {"States", QJsonArray{QJsonObject{{"Image", name}, {"Title", ""}, {"ShowTitle", false}}}}};
}

QJsonObject TouchStripFixture::container(const QString &key, const QJsonArray &items, int widgetCurrX)
{
    return {{"ActionID", ""},     {"Name", ""},
            {"UUID", key},        {"Settings", QJsonObject{{"widgetCurrX", widgetCurrX}}},
            {"State", 0},         {"States", QJsonArray()},
            {"Actions", items}};
}

bool TouchStripFixture::create(const QJsonObject &entries)
{
    OVProfileManager *store = OVProfileManager::instance();
    m_profile = store->createProfile(model, serial);
    if (m_profile.isEmpty() || !store->onInsertActions(m_profile.profileName, m_profile.profilePath, entries))
        return false;
    // Every colour an item names gets its picture in the profile's Images.
    for (const QJsonValue &entry : entries) {
        for (const QJsonValue &stored : entry.toObject().value("Actions").toArray()) {
            const QString name =
                stored.toObject().value("States").toArray().at(0).toObject().value("Image").toString();
            QImage picture(64, 64, QImage::Format_RGB32);
            picture.fill(QColor("#" + name.left(6)));
            QDir().mkpath(m_profile.profilePath + "/Images");
            if (!picture.save(m_profile.profilePath + "/Images/" + name))
                return false;
        }
    }
    // Name and path go in before updateData(), and the pictures are already saved by then, so the
    // strip finds them when it loads.
    m_strip->setCurrentMainProfileName(m_profile.profileName);
    m_strip->setCurrentMainProfilePath(m_profile.profilePath);
    m_strip->updateData();
    return true;
}

bool TouchStripFixture::load(const QJsonArray &items, int widgetCurrX)
{
    return create({{"touchbar", container("touchbar", items, widgetCurrX)}});
}

// Null when the index is out of range.
OVActionCanvasLabel *TouchStripFixture::at(int index) const { return m_strip->getListLable().value(index); }

QJsonObject TouchStripFixture::manifestOnDisk() const
{
    // The file is read directly, so changes the store still holds in memory must be written out
    // first.
    OVProfileManager::instance()->flushManifests();
    return QJsonDocument::fromJson(readFile(m_profile.profilePath + "/manifest.json")).object();
}

QJsonObject TouchStripFixture::entryOnDisk(const QString &key) const
{
    return manifestOnDisk().value("Actions").toObject().value(key).toObject();
}
