#pragma once

#include "ovactioncanvaslabel.h"
#include "profiledata.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

#include <memory>

class OVDevice;
class RecordingDeviceBackend;

// The keys of one model over a profile made by the real store: a view widget owns one key per
// location; loading the page installs each stored action on its key as the device view does.
class KeyPage
{
public:
    static inline const QString model = QStringLiteral("Orvane[TavrikV2]");
    static inline const QString serial = QStringLiteral("SN1");

    KeyPage();
    // English texts, and the page's model and serial number as the current device, as a running
    // program has them.
    static void selectModel();
    // Files the built-in plugins of the source tree with the plugin manager, as start-up does; their
    // pictures are found beside the program, where a link to them is put.
    static void loadBuiltInPlugins();
    ~KeyPage();

    // A new main profile with these actions ("col,row" to profile-form object) in its manifest.
    bool create(const QJsonObject &actions);
    // Installs every action of the profile on the key at its coordinates.
    void load();
    OVActionCanvasLabel *key(int column, int row) const;
    QJsonObject manifestOnDisk() const;
    // Makes the profile the first of two pages and the one shown; its name without ".ovProfile".
    QString showAsFirstOfTwoPages() const;
    QJsonObject actionOnDisk(const QString &coordinates) const;
    const ProfileData &profile() const { return m_profile; }
    OVDevice *device() const { return m_device.get(); }
    // What the device was handed.
    RecordingDeviceBackend *backend() const { return m_backend; }

private:
    RecordingDeviceBackend *m_backend = nullptr;
    std::unique_ptr<OVDevice> m_device;
    std::unique_ptr<QWidget> m_view;
    QList<OVActionCanvasLabel *> m_keys;
    ProfileData m_profile;
};
