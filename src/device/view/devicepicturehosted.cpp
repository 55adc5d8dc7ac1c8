/*
 * Fills the view's main row for models whose picture is a ready-made widget or is placed by hand.
 * The hosted builders ask DeviceWidgetFactory for a widget by its kind and add it to the row, two
 * of them after registering a hidden key with the view. The keypad builder instead lays out
 * pictures in a row and then moves twelve keys over the device picture by pixel coordinates. The
 * virtual device is configured in steps, after the view has received its pointer.
 */
#include "devicepicturebuilder.h"

#include "devicepictures.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"
#include "virtualdevicewidget.h"
#include "virtualorvane.h"

#include <QBoxLayout>
#include <QLabel>

// The models drawn by a hosted view of their own (Orbelk dial pod, Hulmet, Tovrin75), the Orbelk
// keypad placed by hand on its picture, and the virtual device.

namespace {
QLabel *scaledPicture(const QString &path, const QSize &size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size);
    label->setScaledContents(true);
    label->setPixmap(DevicePictures::pixmap(path, size));
    return label;
}

QLabel *emptyLabel(QWidget *parent)
{
    return new QLabel(parent);
}
}

// Registers a key that stays hidden, so the view's list of picture keys has an entry even though
// the visible content comes from a hosted widget. Both callers ignore the returned pointer.
OVActionCanvasLabel *DevicePictureBuilder::placeholderKey()
{
    auto *key = new OVActionCanvasLabel(m_view->getCurrentDevice(), m_view);
    key->hide();
    m_view->appendPictureKey(key);
    return key;
}

void DevicePictureBuilder::buildOrbelkDialpod()
{
    m_mainRow->addWidget(DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::orbelkView), context(), m_view));
}

void DevicePictureBuilder::buildOrbelkKeyPad()
{
    // Has no parent until the main row takes it at the end of the method.
    auto *picture = new QWidget;
    picture->setFixedSize(730, 400);
    auto *modes = new QWidget(picture);
    modes->setFixedWidth(60);
    auto *modeColumn = new QVBoxLayout(modes);
    modeColumn->setSpacing(10);
    modeColumn->addWidget(scaledPicture(QStringLiteral(":/images/OrbelkDevices/Orbelk-Action Ring.png"), QSize(50, 50), modes));
    modeColumn->addWidget(scaledPicture(QStringLiteral(":/images/OrbelkDevices/Orbelk-Dialpod.png"), QSize(50, 50), modes));
    QLabel *gap = emptyLabel(modes);
    gap->setFixedHeight(50);
    modeColumn->addWidget(gap);
    modeColumn->addWidget(
        scaledPicture(QStringLiteral(":/images/OrbelkDevices/Orbelk-Keyboard_Select.png"), QSize(50, 50), modes));
    QLabel *before = emptyLabel(picture);
    before->setFixedWidth(100);
    // Adding this label to the row makes it a child of picture, although it starts under the view.
    // That happens before the keys are created, so keys that are children of picture stack above
    // it.
    QLabel *device = scaledPicture(QStringLiteral(":/images/OrbelkDevices/Orbelk-Keyboard_device.png"), QSize(350, 350), m_view);
    auto *row = new QHBoxLayout(picture);
    row->addWidget(modes);
    row->addWidget(before);
    row->addWidget(device);
    row->addWidget(emptyLabel(picture));

    QList<OVActionCanvasLabel *> keys;
    for (int index = 0; index < 12; ++index) {
        // The first nine keys form the 3 by 3 block; the last three are the smaller controls under
        // it, and index 10 is the knob.
        const int side = index < 9 ? 64 : 40;
        const int location = Utilities::mapToDeviceLocation(m_model, index);
        OVActionCanvasLabel *key = m_view->createPictureKey(picture, location, QSize(side, side),
                                                            index == 10 ? QStringLiteral("Knob") : QStringLiteral("Keypad"));
        const QPoint cell = Utilities::getCoordinatesByLocation(m_model, location);
        key->setColumn(cell.x());
        key->setRow(cell.y());
        keys.append(key);
    }
    // Each position follows from the keys placed before it.
    const auto at = [&keys](int index) { return keys.at(index)->geometry(); };
    // The order of these moves matters, because at() reads the geometry a key has at that moment.
    // With 64 px keys the columns start at x = 252, 324 and 395, and the rows at y = 86, 154 and
    // 222.
    keys[0]->move(252, 86);
    keys[1]->move(at(0).x() + at(0).width() + 8, 86);
    keys[2]->move(at(1).x() + at(1).width() + 7, 86);
    for (int index = 3; index < 9; ++index)
        keys[index]->move(at(index % 3).x(), at(index - 3).y() + at(index - 3).height() + 4);
    // With the sizes above, lowY is 222 + 64 + 20 = 306, and the three controls land at x = 242,
    // 331 and 427.
    const int lowY = at(6).y() + at(6).height() + keys[9]->height() / 2;
    keys[9]->move(at(0).x() - keys[9]->width() / 4, lowY);
    keys[10]->move(at(8).x() - at(8).width(), lowY);
    keys[11]->move(at(8).x() + at(8).width() / 2, lowY);
    m_mainRow->addWidget(picture);
}

void DevicePictureBuilder::buildHulmet()
{
    placeholderKey();
    QWidget *hosted = DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::hulmetView), context(), m_view);
    hosted->show();
    m_mainRow->addWidget(hosted);
}

void DevicePictureBuilder::buildTovrin75()
{
    placeholderKey();
    QWidget *web = DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::keyboardWebPage), context(), m_view);
    web->raise();
    web->show();
    // The page is in no layout, so it has to follow the view's size through this signal. Naming
    // web as the context ends the connection when the page is destroyed.
    QObject::connect(m_view, &OVDeviceDisplayWidget::sizeChanged, web, [web](const QSize &size) { web->resize(size); });
    // Its maker connects the strip pictures to the view's sender.
    QWidget *hosted = DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::tovrin75View), context(), m_view);
    hosted->show();
    m_mainRow->addWidget(hosted);
}

void DevicePictureBuilder::buildVirtualOrvane()
{
    auto *virtualDevice = new VirtualOrvane(m_view, m_view->getCurrentDevice());
    // The view gets the pointer before the device is announced, and the configured rows and
    // columns are set before the stored settings are applied.
    m_view->setVirtualOrvane(virtualDevice);
    VirtualOrvane::announceBuilt(virtualDevice);
    const VirtualOrvaneConfig config = Utilities::getVirtualOrvaneConfig();
    virtualDevice->setRCLayout(config.Rows, config.Columns, false);
    virtualDevice->applyStoredSettings();
    virtualDevice->getVirtualDeviceWidget()->hide();
    m_mainRow->addWidget(virtualDevice);
}
