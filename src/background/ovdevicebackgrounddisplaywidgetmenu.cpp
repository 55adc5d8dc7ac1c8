/*
 * Builds and runs the context menu of a device's background layer and carries out its entries. A
 * press notes whether the right button was used, the release then opens the menu, and the chosen
 * entry calls one of the slots below. The slots find the device through the layer's parent and
 * hand most of the work to BackgroundDoors. Without a BackgroundHost as parent, the library and
 * file editor entries report a missing device, while the capture and clear entries do nothing.
 */
#include "ovdevicebackgrounddisplaywidget.h"

#include "backgrounddoors.h"
#include "backgroundhost.h"
#include "backgroundmodels.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "utilities.h"

#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

// The device background menu of a right click on the layer, outside the keys.

namespace {
// Gives null when the layer has no parent or the parent is not a BackgroundHost, so callers test
// the result.
BackgroundHost *layerHost(const QWidget *layer) { return dynamic_cast<BackgroundHost *>(layer->parentWidget()); }

QString layerMenuText(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}
}

void OVDeviceBackGroundDisplayWidget::mousePressEvent(QMouseEvent *event)
{
    // Written on each press, so a left press after a right one clears the flag and its release
    // opens no menu.
    m_rightPress = event->button() == Qt::RightButton;
    if (m_rightPress)
        event->accept();
    update();
    QWidget::mousePressEvent(event);
}

void OVDeviceBackGroundDisplayWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_rightPress) {
        showMenu();
        event->accept();
    }
    QWidget::mouseReleaseEvent(event);
}

void OVDeviceBackGroundDisplayWidget::buildMenu(QMenu &menu)
{
    QFile sheet(QStringLiteral(":/qss/QMenu.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        menu.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    menu.addSeparator();
    auto *title = new QWidgetAction(&menu);
    title->setDefaultWidget(new QLabel(layerMenuText("BackgroundSelect", "背景选择"), &menu));
    title->setEnabled(false);
    menu.addAction(title);
    menu.addAction(layerMenuText("VideoBackgroundLibrary", "视频背景库"), this, &OVDeviceBackGroundDisplayWidget::onSelectBackgroundLib);
    menu.addAction(layerMenuText("CapImage", "选择本地文件"), this, &OVDeviceBackGroundDisplayWidget::ShowCapImage);
    menu.addAction(layerMenuText("CapShotScreen", "自由截图"), this, &OVDeviceBackGroundDisplayWidget::ShowCapShotScreen);
    menu.addAction(layerMenuText("ReCordVedio", "自由录制"), this, &OVDeviceBackGroundDisplayWidget::ShowReCordVedio);
    menu.addAction(layerMenuText("ResetBackground", "重置背景"), this, &OVDeviceBackGroundDisplayWidget::ClearCapImage);
    // The box reads and writes the flag of this layer's own device, and shows where that flag is read.
    BackgroundHost *host = layerHost(this);
    if (!host || !BackgroundModels::isPestowGroup(host->getCurrentDeviceUUID()))
        return;
    auto *gradient = new QWidgetAction(&menu);
    auto *box = new QCheckBox(layerMenuText("TimeGradient", "时间渐变（全局）"), &menu);
    box->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    const QString model = host->getCurrentDeviceUUID();
    const QString serial = host->getCurrentDeviceSerialNumber();
    box->setChecked(Utilities::getTimeGradient(model, serial));
    // setChecked above does not send clicked, so showing the stored flag does not write it back.
    // Model and serial are captured by value, so the write goes to the device the menu was built
    // for.
    connect(box, &QCheckBox::clicked, box, [model, serial](bool checked) { Utilities::setTimeGradient(model, serial, checked); });
    gradient->setDefaultWidget(box);
    menu.addAction(gradient);
}

void OVDeviceBackGroundDisplayWidget::showMenu()
{
    auto *menu = new QMenu;
    buildMenu(*menu);
    KeyPrompts::current().openMenu(*menu, QCursor::pos());
    // The entries are removed as soon as openMenu returns, so the code relies on it returning
    // after the choice was made. deleteLater then frees the menu once control is back in the event
    // loop.
    menu->clear();
    menu->deleteLater();
}

void OVDeviceBackGroundDisplayWidget::onSelectBackgroundLib()
{
    BackgroundHost *host = layerHost(this);
    if (!host) {
        BackgroundDoors::showMissingDevice(this);
        return;
    }
    // The library may call back after this layer is gone; the guarded pointer is then null and
    // nothing is cleared.
    const QPointer<OVDeviceBackGroundDisplayWidget> layer(this);
    BackgroundDoors::openLibrary(host, 0, [layer] {
        if (layer) {
            layer->ClearLoactionImage();
            layer->ClearPluginImage();
        }
    });
}

void OVDeviceBackGroundDisplayWidget::ShowCapImage()
{
    BackgroundHost *host = layerHost(this);
    if (!host) {
        BackgroundDoors::showMissingDevice(this);
        return;
    }
    BackgroundDoors::openFileEditor(host, 0);
}

void OVDeviceBackGroundDisplayWidget::ShowCapShotScreen()
{
    if (BackgroundHost *host = layerHost(this))
        BackgroundDoors::openSelection(host, false, true);
}

void OVDeviceBackGroundDisplayWidget::ShowReCordVedio()
{
    if (BackgroundHost *host = layerHost(this))
        BackgroundDoors::openSelection(host, true, true);
}

void OVDeviceBackGroundDisplayWidget::ClearCapImage()
{
    ClearLoactionImage();
    ClearPluginImage();
}

void OVDeviceBackGroundDisplayWidget::ClearLoactionImage()
{
    if (BackgroundHost *host = layerHost(this))
        BackgroundDoors::fullReset(host, 200);
}

void OVDeviceBackGroundDisplayWidget::ClearPluginImage()
{
    BackgroundHost *host = layerHost(this);
    if (host && BackgroundModels::isWholeScreen(host->getCurrentDeviceUUID())
        && !BackgroundModels::isStripFamily(host->getCurrentDeviceUUID()))
        host->deleteActionInteractiveBackgroundLabel();
}
