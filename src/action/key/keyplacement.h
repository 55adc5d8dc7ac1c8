#pragma once

#include "fileinformation.h"

#include <QPointer>
#include <QString>

class KeyData;
class OVDevice;
class QWidget;

// Where a key sits and whose it is: device and view, profile, place and stored coordinates, controller, plugin folder.
class KeyPlacement
{
public:
    KeyPlacement(OVDevice *device, KeyData &data);

    // The key's device; null once it is gone. Its model and serial number, empty without one.
    OVDevice *device() const;
    void setDevice(OVDevice *device);
    QString model() const;
    QString deviceSerialNumber() const;
    // The model view that owns the key (not owned); null for the keys of a device view.
    QWidget *managementWidget() const;
    void setManagementWidget(QWidget *widget);
    // The serial number the key's plugin events name, set by the view that shows the key.
    QString &serialNumber();
    const QString &serialNumber() const;

    // The profile (page) the key is on and its main profile: names and folders.
    void setProfileName(const QString &name);
    QString profileName() const;
    void setProfilePath(const QString &path);
    QString profilePath() const;
    void setMainProfileName(const QString &name);
    QString mainProfileName() const;
    void setMainProfilePath(const QString &path);
    QString mainProfilePath() const;

    // The kind of control the key is ("Keypad", "Knob", ...) and the kind its action came from.
    void setController(const QString &kind);
    QString controller() const;
    void setSrcController(const QString &kind);
    QString srcController() const;

    // The device location, grid column and row, and the coordinates the profile stores the key under.
    void setLocation(int location);
    int location() const;
    void setColumn(int column);
    int column() const;
    void setRow(int row);
    int row() const;
    // Column and row taken again from the location on the device's grid; and the record's
    // coordinates made of them.
    void place();
    void placeRecord();
    // The record takes the coordinates the profile stores the key under, when there are some.
    void keepStorageCoordinates();
    void setStorageCoordinates(const QString &coordinates);
    QString storageCoordinates() const;
    // A touch-strip item's place in its strip (-1 for none); an item's record is stored under it.
    void setTouchbarItemOrder(int order);
    int touchbarItemOrder() const;

    // Whether the key's picture goes to the device (the facade's SendImageState).
    void setSendImageState(int state);
    int sendImageState() const;
    // The inspector context while the key's property inspector shows.
    void setPropertyInspectorContext(const QString &context);
    QString propertyInspectorContext() const;
    // The folder of the plugin behind the key's action.
    void setPluginFilePath(const QString &path);
    QString pluginFilePath() const;
    // A grey copy of a picture of the plugin's folder beside it ("name_grey.ext"); nothing for a
    // path outside the folder.
    void makeGreyPicture(const QString &relativePath) const;
    // A page-goto key draws its page number.
    void setPageGotoChecked(bool checked);
    bool pageGotoChecked() const;
    // The file a file drop brought, or a key drag carries.
    FileInformation &fileInformation();
    const FileInformation &fileInformation() const;

private:
    KeyData &data;
    QPointer<OVDevice> m_device;
    QPointer<QWidget> m_managementWidget;
    QString m_serialNumber;
    QString m_profileName;
    QString m_profilePath;
    QString m_mainProfileName;
    QString m_mainProfilePath;
    QString m_controller = QStringLiteral("Keypad");
    QString m_srcController;
    int m_sendImageState = 1;
    QString m_propertyInspectorContext;
    QString m_pluginFilePath;
    int m_location = -1;
    int m_touchbarItemOrder = -1;
    QString m_storageCoordinates;
    int m_column = -1;
    int m_row = -1;
    bool m_pageGotoChecked = false;
    FileInformation m_fileInformation;
};
