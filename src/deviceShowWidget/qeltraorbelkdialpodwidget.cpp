#include "qeltraorbelkdialpodwidget.h"

#include "orbelkactionringactioncanvaslabel.h"
#include "orbelksettingsedlabel.h"
#include "orbelkviewhost.h"
#include "ovdevice.h"
#include "utilities.h"

namespace {
// Where each control and its badge sit on the 570 x 400 page.
struct ControlPlace
{
    QPoint key;
    QPoint badge;
};
constexpr int controlCount = 6;
const ControlPlace places[controlCount] = {
    {{28, 25}, {87, 60}},   {{28, 82}, {93, 109}},   {{28, 318}, {93, 340}},
    {{515, 35}, {480, 57}}, {{515, 200}, {485, 227}}, {{515, 318}, {480, 340}},
};
}

QeltraOrbelkDialpodWidget::QeltraOrbelkDialpodWidget(OrbelkViewHost *host, QWidget *parent)
    : QeltraOrbelkParent(host, QStringLiteral(":/images/OrbelkDevices/Orbelk_Dialpod_Device.png"), parent)
{
    const QString dialpod = QString::fromLatin1(model);
    if (OVDevice *device = m_host->device()) {
        device->setCurrentDeviceUUID(dialpod);
        for (int index = 0; index < controlCount; ++index) {
            auto *key = new OrbelkActionRingActionCanvasLabel(device, this);
            key->setRingKey(false);
            key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
            key->setLocation(Utilities::mapToDeviceLocation(dialpod, index));
            key->setFixedSize(55, 55);
            key->setController(index == 3 || index == 4 ? QStringLiteral("Knob") : QStringLiteral("Keypad"));
            m_host->addKey(key);
            m_keys.append(key);
            auto *badge = new OrbelkSettingsedLabel(QStringLiteral(":/images/OrbelkDevices/Orbelk_actionBtn_Settingsed.png"),
                                                    this);
            badge->hide();
            m_badges.append(badge);
            connect(key, &OVActionCanvasLabel::sigWillAppearForPrivatePluginAction, this, [this, key] {
                if (QWidget *shown = findSettingsedForAction(key))
                    shown->show();
            });
            connect(key, &OVActionCanvasLabel::sigWillDisappearForPrivatePluginAction, this, [this, key] {
                if (QWidget *shown = findSettingsedForAction(key))
                    shown->hide();
            });
            // A control that took an action from the library, or is being edited, is shown with the others.
            connect(key, &OVActionCanvasLabel::sigShowActionPropertyInspectorWidget, this,
                    [this] { setAllActionBtnisShow(true); });
            key->move(places[index].key.x(), places[index].key.y());
            badge->move(places[index].badge);
        }
    }
    hide();
}

void QeltraOrbelkDialpodWidget::setAllActionBtnisShow(bool shown)
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys))
        key->setVisible(shown);
}

void QeltraOrbelkDialpodWidget::setCurrentDevice()
{
    OVDevice *device = m_host->device();
    if (!device)
        return;
    m_host->setModel(QString::fromLatin1(model));
    device->setCurrentDeviceUUID(QString::fromLatin1(model));
}
