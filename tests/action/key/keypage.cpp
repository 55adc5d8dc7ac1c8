/*
 * Sets up a device with a recording backend, one key label per location of the model, and a
 * profile made through OVProfileManager. The constructor makes the device and keys, create() makes
 * the profile and points each key at it, and load() puts the stored actions on the keys, so they
 * must be called in that order. The disk readers flush the store first, so they see changes it has
 * not yet written.
 */
#include "keypage.h"

#include "languageutilities.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "testfiles.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

// m_backend must be declared before m_device, which takes over its ownership; the raw pointer is
// valid only while the device lives. m_view is destroyed before m_device, so the keys it owns
// never outlive their device.
KeyPage::KeyPage()
    : m_backend(new RecordingDeviceBackend),
      m_device(std::make_unique<OVDevice>(std::unique_ptr<RecordingDeviceBackend>(m_backend))),
      m_view(std::make_unique<QWidget>())
{
    m_device->setCurrentDeviceUUID(model);
    m_device->open(1, 2, serial, false);
    // Locations count up from 1, and the first one without coordinates ends the grid.
    for (int location = 1;; ++location) {
        if (Utilities::getCoordinatesByLocation(model, location) == QPoint(-1, -1))
            break;
        auto *key = new OVActionCanvasLabel(m_device.get(), m_view.get());
        key->setLocation(location);
        key->getThisSerialNumber() = serial;
        key->resetActionData(false);
        m_keys.append(key);
    }
}

// Defined here because the header only forward-declares OVDevice, and unique_ptr needs the
// complete type to delete it.
KeyPage::~KeyPage() = default;

void KeyPage::selectModel()
{
    LanguageUtilities::instance()->initLanguage("HEMBRAST");
    LanguageUtilities::instance()->setLanguageString("en");
    Utilities::saveCurrentDevice(model);
    Utilities::saveCurrentSerialNumber(serial);
}

void KeyPage::loadBuiltInPlugins()
{
    const QDir folder(ORVANE_TEST_SOURCE_DIR "/../resources/plugins");
    const QString resources = QCoreApplication::applicationDirPath() + "/../Resources";
    QDir().mkpath(resources);
    // link() does not replace an existing link, so repeated calls leave the first in place.
    QFile::link(folder.absolutePath(), resources + "/plugins");
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QJsonObject manifest =
            QJsonDocument::fromJson(readFile(folder.filePath(name + "/manifest.json"))).object();
        OVPluginManager::instance()->addPrivatePlugin(name, manifest);
    }
}

bool KeyPage::create(const QJsonObject &actions)
{
    OVProfileManager *store = OVProfileManager::instance();
    m_profile = store->createProfile(model, serial);
    if (m_profile.isEmpty())
        return false;
    if (!store->onInsertActions(m_profile.profileName, m_profile.profilePath, actions))
        return false;
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        key->setCurrentProfileName(m_profile.profileName);
        key->setCurrentProfilePath(m_profile.profilePath);
        key->setCurrentMainProfileName(m_profile.profileName);
        key->setCurrentMainProfilePath(m_profile.profilePath);
    }
    return true;
}

void KeyPage::load()
{
    const ProfileData data =
        OVProfileManager::instance()->getProfileData(m_profile.profileName, m_profile.profilePath);
    for (const ActionData &action : data.getActionDataList()) {
        // "2,1" is column 2, row 1; an action with no key at its place is skipped.
        const QStringList place = action.coordinates.split(',');
        if (OVActionCanvasLabel *found = key(place.value(0).toInt(), place.value(1).toInt()))
            found->setActionData(action, false);
    }
}

OVActionCanvasLabel *KeyPage::key(int column, int row) const
{
    for (OVActionCanvasLabel *key : m_keys) {
        if (key->getColumn() == column && key->getRow() == row)
            return key;
    }
    return nullptr;
}

QString KeyPage::showAsFirstOfTwoPages() const
{
    OVProfileManager::saveProfilePages({{"Current", m_profile.profileName},
                                        {"Pages", QJsonArray{m_profile.profileName, "second.ovProfile"}}},
                                       m_profile.profileName, m_profile.profilePath);
    // remove() edits in place, hence the copy.
    return QString(m_profile.profileName).remove(".ovProfile");
}

QJsonObject KeyPage::manifestOnDisk() const
{
    OVProfileManager::instance()->flushManifests();
    return QJsonDocument::fromJson(readFile(m_profile.profilePath + "/manifest.json")).object();
}

QJsonObject KeyPage::actionOnDisk(const QString &coordinates) const
{
    // Unknown coordinates give an empty object.
    return manifestOnDisk().value("Actions").toObject().value(coordinates).toObject();
}
