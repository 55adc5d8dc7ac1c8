#pragma once

#include "ovactiontouchbarwidget.h"
#include "profiledata.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

#include <memory>

class OVActionCanvasLabel;
class OVDevice;
class RecordingDeviceBackend;

// A touch strip made by the program's maker with the touch-strip models' set-up, over a profile of
// the real store whose "touchbar" entry holds items with pictures of known colours.
class TouchStripFixture
{
public:
    static inline const QString model = QStringLiteral("YabbetPro");
    static inline const QString serial = QStringLiteral("SN-STRIP");

    TouchStripFixture();
    ~TouchStripFixture();

    // An item of a built-in action whose only state shows a picture of the colour; widths and heights
    // in image pixels, 0 for none stored.
    QJsonObject item(const QColor &colour, int width = 0, int height = 0,
                     const QString &uuid = QStringLiteral("com.verrow.orvane.system.hotkey")) const;
    // An item of a plugin action no plugin provides: pressing it runs nothing on this computer.
    QJsonObject pluginItem(int width = 0) const;
    // A new main profile whose entries are these ("touchbar" to the container, ...); the strip loads it.
    bool create(const QJsonObject &entries);
    // A container entry with the items and the scroll offset.
    static QJsonObject container(const QString &key, const QJsonArray &items, int widgetCurrX = 0);
    bool load(const QJsonArray &items, int widgetCurrX = 0);

    OVActionTouchBarWidget *strip() const { return m_strip; }
    OVActionCanvasLabel *at(int index) const;
    const ProfileData &profile() const { return m_profile; }
    QJsonObject manifestOnDisk() const;
    QJsonObject entryOnDisk(const QString &key = QStringLiteral("touchbar")) const;
    QWidget *holder() const { return m_holder.get(); }
    RecordingDeviceBackend *backend() const { return m_backend; }
    OVDevice *device() const { return m_device.get(); }

private:
    RecordingDeviceBackend *m_backend = nullptr;
    std::unique_ptr<OVDevice> m_device;
    std::unique_ptr<QWidget> m_holder;
    OVActionTouchBarWidget *m_strip = nullptr;
    ProfileData m_profile;
    QString m_pictures;
};
