#include "keyplacement.h"

#include "ovdevice.h"
#include "utilities.h"

KeyPlacement::KeyPlacement(OVDevice *device) : m_device(device) {}

OVDevice *KeyPlacement::device() const { return m_device.data(); }

void KeyPlacement::setDevice(OVDevice *device) { m_device = device; }

QWidget *KeyPlacement::managementWidget() const { return m_managementWidget.data(); }

void KeyPlacement::setManagementWidget(QWidget *widget) { m_managementWidget = widget; }

QString &KeyPlacement::serialNumber() { return m_serialNumber; }

const QString &KeyPlacement::serialNumber() const { return m_serialNumber; }

void KeyPlacement::setProfileName(const QString &name) { m_profileName = name; }

QString KeyPlacement::profileName() const { return m_profileName; }

void KeyPlacement::setProfilePath(const QString &path) { m_profilePath = path; }

QString KeyPlacement::profilePath() const { return m_profilePath; }

void KeyPlacement::setMainProfileName(const QString &name) { m_mainProfileName = name; }

QString KeyPlacement::mainProfileName() const { return m_mainProfileName; }

void KeyPlacement::setMainProfilePath(const QString &path) { m_mainProfilePath = path; }

QString KeyPlacement::mainProfilePath() const { return m_mainProfilePath; }

void KeyPlacement::setController(const QString &kind) { m_controller = kind; }

QString KeyPlacement::controller() const { return m_controller; }

void KeyPlacement::setSrcController(const QString &kind) { m_srcController = kind; }

QString KeyPlacement::srcController() const { return m_srcController; }

void KeyPlacement::setLocation(int location) { m_location = location; }

int KeyPlacement::location() const { return m_location; }

void KeyPlacement::setColumn(int column) { m_column = column; }

int KeyPlacement::column() const { return m_column; }

void KeyPlacement::setRow(int row) { m_row = row; }

int KeyPlacement::row() const { return m_row; }

void KeyPlacement::placeByLocation(const QString &model)
{
    const QPoint place = Utilities::getCoordinatesByLocation(model, m_location);
    m_column = place.x();
    m_row = place.y();
}

void KeyPlacement::setStorageCoordinates(const QString &coordinates) { m_storageCoordinates = coordinates; }

QString KeyPlacement::storageCoordinates() const { return m_storageCoordinates; }

void KeyPlacement::setTouchbarItemOrder(int order) { m_touchbarItemOrder = order; }

int KeyPlacement::touchbarItemOrder() const { return m_touchbarItemOrder; }

void KeyPlacement::setSendImageState(int state) { m_sendImageState = state; }

int KeyPlacement::sendImageState() const { return m_sendImageState; }

void KeyPlacement::setPropertyInspectorContext(const QString &context) { m_propertyInspectorContext = context; }

QString KeyPlacement::propertyInspectorContext() const { return m_propertyInspectorContext; }

void KeyPlacement::setPluginFilePath(const QString &path) { m_pluginFilePath = path; }

QString KeyPlacement::pluginFilePath() const { return m_pluginFilePath; }

void KeyPlacement::setPageGotoChecked(bool checked) { m_pageGotoChecked = checked; }

bool KeyPlacement::pageGotoChecked() const { return m_pageGotoChecked; }

FileInformation &KeyPlacement::fileInformation() { return m_fileInformation; }

const FileInformation &KeyPlacement::fileInformation() const { return m_fileInformation; }
