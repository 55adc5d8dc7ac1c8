/*
 * Remembers where a key sits and what it belongs to, and writes the coordinates in the action
 * record of the KeyData it shares by reference. Two sources feed those coordinates: the grid
 * position worked out from the location, and the coordinates the profile stores the key under.
 * Whichever is written last stands, so after placeRecord a key with stored coordinates needs
 * keepStorageCoordinates to get them back. Set the device before asking for a grid place, since
 * its model goes into the lookup.
 */
#include "keyplacement.h"

#include "keydata.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QDir>
#include <QImage>
#include <QMovie>

KeyPlacement::KeyPlacement(OVDevice *device, KeyData &data) : data(data), m_device(device) {}

OVDevice *KeyPlacement::device() const { return m_device.data(); }

void KeyPlacement::setDevice(OVDevice *device) { m_device = device; }

QString KeyPlacement::model() const { return m_device ? m_device->getCurrentDeviceUUID() : QString(); }

QString KeyPlacement::deviceSerialNumber() const { return m_device ? m_device->getSerialNumber() : QString(); }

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

// Only the column and row change here; the record keeps its coordinates until placeRecord runs.
// Without a device the lookup is made with an empty model.
void KeyPlacement::place()
{
    const QPoint place = Utilities::getCoordinatesByLocation(model(), m_location);
    m_column = place.x();
    m_row = place.y();
}

void KeyPlacement::placeRecord()
{
    place();
    // Column comes first: column 2 and row 1 give "2,1". m_storageCoordinates is left as it was,
    // so the stored form can still be restored.
    data.action.coordinates = QString("%1,%2").arg(m_column).arg(m_row);
}

void KeyPlacement::keepStorageCoordinates()
{
    if (!m_storageCoordinates.isEmpty())
        data.action.coordinates = m_storageCoordinates;
}

void KeyPlacement::setStorageCoordinates(const QString &coordinates)
{
    // An empty text forgets the stored coordinates but leaves the record unchanged, because
    // keepStorageCoordinates skips empty ones.
    m_storageCoordinates = coordinates;
    keepStorageCoordinates();
}

QString KeyPlacement::storageCoordinates() const { return m_storageCoordinates; }

void KeyPlacement::setTouchbarItemOrder(int order)
{
    m_touchbarItemOrder = order;
    // The section is the text before the first comma. With order 3, "touchbarSubitems,0" becomes
    // "touchbarSubitems,3" in both the record and the stored coordinates; for other sections, such
    // as the "2" of "2,1", only the order number is remembered.
    const QString section = data.action.coordinates.section(',', 0, 0);
    if (section.startsWith("touchbar") && section.endsWith("Subitems"))
        setStorageCoordinates(section + "," + QString::number(order));
}

int KeyPlacement::touchbarItemOrder() const { return m_touchbarItemOrder; }

void KeyPlacement::setSendImageState(int state) { m_sendImageState = state; }

int KeyPlacement::sendImageState() const { return m_sendImageState; }

void KeyPlacement::setPropertyInspectorContext(const QString &context) { m_propertyInspectorContext = context; }

QString KeyPlacement::propertyInspectorContext() const { return m_propertyInspectorContext; }

void KeyPlacement::setPluginFilePath(const QString &path) { m_pluginFilePath = path; }

QString KeyPlacement::pluginFilePath() const { return m_pluginFilePath; }

void KeyPlacement::makeGreyPicture(const QString &relativePath) const
{
    if (m_pluginFilePath.isEmpty())
        return;
    // Cleaning resolves "..", so the prefix test below sees where a path really leads:
    // "../other.png" no longer starts with the root. The slash added in that test keeps a sibling
    // folder whose name merely begins like the root from passing.
    const QString root = QDir::cleanPath(m_pluginFilePath);
    const QString source = QDir::cleanPath(root + "/" + relativePath);
    QString greyName = relativePath;
    // "images/key.png" becomes "images/key_grey.png". With no dot or several, the place of the
    // suffix is not searched for and the ending is appended: "a.b.png" becomes "a.b.png_grey.png".
    if (relativePath.count('.') == 1)
        greyName.insert(relativePath.indexOf('.'), "_grey");
    else
        greyName.append("_grey.png");
    const QString target = QDir::cleanPath(root + "/" + greyName);
    // Manifest paths name files of the plugin's own folder only.
    if (!source.startsWith(root + "/") || !target.startsWith(root + "/"))
        return;

    QImage image;
    if (greyName.endsWith(".gif")) {
        QMovie movie(source);
        // Qt can't write GIF, so the first frame is saved as PNG data under the .gif name, with
        // the format given explicitly. A movie that can't be decoded leaves the image null and
        // nothing is written.
        if (movie.jumpToFrame(0))
            image = movie.currentImage();
        if (!image.isNull())
            image.convertToFormat(QImage::Format_Grayscale8).save(target, "PNG");
        return;
    }
    // Here the target's suffix picks the format. An existing grey copy is overwritten.
    if (image.load(source))
        image.convertToFormat(QImage::Format_Grayscale8).save(target);
}

void KeyPlacement::setPageGotoChecked(bool checked) { m_pageGotoChecked = checked; }

bool KeyPlacement::pageGotoChecked() const { return m_pageGotoChecked; }

FileInformation &KeyPlacement::fileInformation() { return m_fileInformation; }

const FileInformation &KeyPlacement::fileInformation() const { return m_fileInformation; }
