#include "ovactioncanvaswidget.h"

#include "modelidentifiers.h"
#include "ovactioncanvaslabel.h"
#include "utilities.h"

#include <QSet>

// A plugin's picture over the whole screen of its key's device; the device's other keys stay
// silent until it ends, and every end gives them their pictures back.

void OVActionCanvasWidget::onShowAcTop(const QString &context, const QString &image)
{
    OVActionCanvasLabel *key =
        firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context && senderOwns(k); });
    if (!key)
        return;
    if (!m_fullScreen) {
        m_fullScreenModel = key->getCurrentDeviceUUID();
        m_fullScreenSerialNumber = key->getThisSerialNumber();
        for (OVActionCanvasLabel *silenced : getDeviceActionCanvasLabel(m_fullScreenModel, m_fullScreenSerialNumber))
            silenced->setSendImageState(OVActionCanvasLabel::ScreenOnly);
        m_fullScreen = true;
        m_fullScreenContext = context;
    }
    key->setActionFullScreen(image);
}

void OVActionCanvasWidget::onExitAcTop(const QString &context)
{
    OVActionCanvasLabel *key = nullptr;
    for (OVActionCanvasLabel *candidate : getAllActionCanvasLabel()) {
        if (candidate->getContext() == context) {
            key = candidate;
            break;
        }
    }
    if (key && !senderOwns(key))
        return;
    if (key)
        key->clearAllPixmap();
    exitAcTop();
}

void OVActionCanvasWidget::exitAcTop()
{
    if (!m_fullScreen)
        return;
    m_fullScreen = false;
    for (OVActionCanvasLabel *restored : getDeviceActionCanvasLabel(m_fullScreenModel, m_fullScreenSerialNumber)) {
        restored->setSendImageState(OVActionCanvasLabel::SendToDevice);
        restored->sendThisPixmap();
        restored->tryToStartMotionGraphMovie();
    }
}

void OVActionCanvasWidget::onKeyInstallingAction(OVActionCanvasLabel *key)
{
    static const QSet<QString> models{
        QStringLiteral("VizezoV3-E"),      QStringLiteral("VizezoPro"),       QStringLiteral("VizezoPro-E"),
        QStringLiteral("NIMBREL_TM_CPVizezoP"), QStringLiteral("VizezoV3"), QStringLiteral("Trumvel01E"),
        ModelIdentifiers::yestromHarnvel, QStringLiteral("NuvarekVizezoV3"), QStringLiteral("PlaskirVizezoV3")};
    if (!m_fullScreen || !key || !models.contains(Utilities::getCurrentDevice()))
        return;
    // The screen is given back before the action lands on the key.
    const QList<OVActionCanvasLabel *> keys = getDeviceActionCanvasLabel(m_fullScreenModel, m_fullScreenSerialNumber);
    for (OVActionCanvasLabel *candidate : keys) {
        if (candidate->getContext() == m_fullScreenContext) {
            candidate->clearAllPixmap();
            break;
        }
    }
    exitAcTop();
}

void OVActionCanvasWidget::AcKeyUp(QPoint point, bool left)
{
    AcKeyDown(point, left);
}

void OVActionCanvasWidget::AcKeyDown(QPoint point, bool left)
{
    if (m_fullScreenContext.isEmpty())
        return;
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel()) {
        if (key->getContext() == m_fullScreenContext)
            key->sendDeviceCoordinates(point, left);
    }
}
