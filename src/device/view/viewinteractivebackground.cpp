#include "viewinteractivebackground.h"

#include "backgroundmodels.h"
#include "deviceviewlog.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "profiledata.h"

namespace {
const QString backgroundCoordinates = QStringLiteral("10,10");

// The hidden key keeps its action in the main profile the pages show.
void followMainProfile(OVActionCanvasLabel *key, const OVPages *pages)
{
    key->setCurrentMainProfileName(pages->getCurrentMainProfileName());
    key->setCurrentMainProfilePath(pages->getCurrentMainProfilePath());
}
}

ViewInteractiveBackground::ViewInteractiveBackground(OVDeviceDisplayWidget &view)
    : m_view(view)
{
    m_retryTimer.setSingleShot(true);
    QObject::connect(&m_retryTimer, &QTimer::timeout, &m_view,
                     &OVDeviceDisplayWidget::performActionOneInteractiveBackgroundLabel);
}

bool ViewInteractiveBackground::offeredFor(const QString &model) { return BackgroundModels::isPestowGroup(model); }

void ViewInteractiveBackground::createKey()
{
    if (!offeredFor(m_view.getCurrentDeviceUUID()))
        return;
    auto *key = new OVActionCanvasLabel(m_view.getCurrentDevice(), &m_view);
    key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    key->setController(QStringLiteral("Pestow"));
    key->hide();
    key->setColumn(10);
    key->setRow(10);
    key->resetActionData(false);
    key->getThisSerialNumber() = m_view.getCurrentDeviceSerialNumber();
    m_key = key;
    m_view.getActionCanvasLabelListRef().append(key);
    m_pluginConnected = [](const QString &actionUUID) {
        return OVPluginServer::instance()->getPluginActionUUIDIsConnected(actionUUID);
    };
}

void ViewInteractiveBackground::setRetry(int intervalMs, std::function<bool(const QString &)> pluginConnected)
{
    m_retryIntervalMs = intervalMs;
    m_pluginConnected = std::move(pluginConnected);
}

void ViewInteractiveBackground::loadAction()
{
    if (!m_key)
        return;
    OVPages *pages = m_view.getPageWidget();
    m_key->resetActionData(false);
    followMainProfile(m_key.data(), pages);
    const ProfileData main = OVProfileManager::instance()->getProfileData(pages->getCurrentMainProfileName(),
                                                                          pages->getCurrentMainProfilePath());
    if (main.manifest.isEmpty()) {
        qCCritical(lcDeviceView) << "updateActionData" << "the profile data is empty";
        return;
    }
    for (const ActionData &action : main.getActionDataList()) {
        if (action.coordinates == backgroundCoordinates) {
            m_key->setActionData(action, false);
            return;
        }
    }
}

OVActionCanvasLabel *ViewInteractiveBackground::key()
{
    if (!m_key)
        return nullptr;
    m_key->getThisSerialNumber() = m_view.getCurrentDeviceSerialNumber();
    followMainProfile(m_key.data(), m_view.getPageWidget());
    return m_key.data();
}

void ViewInteractiveBackground::deleteAction()
{
    if (!m_key)
        return;
    OVActionCanvasLabel *key = m_key.data();
    key->setCurrentProfileName(key->getCurrentMainProfileName());
    key->setCurrentProfilePath(key->getCurrentMainProfilePath());
    key->setColumn(10);
    key->setRow(10);
    key->deleteAction();
}

void ViewInteractiveBackground::start()
{
    OVActionCanvasLabel *key = m_key.data();
    key->willAppear();
    key->keyDown();
    key->keyDownCord();
    QTimer::singleShot(50, &m_view, [this] {
        if (m_key) {
            m_key->keyUp();
            m_key->keyUpCord();
        }
    });
    OVPluginServer::instance()->appendBackgroundDeviceSocket(key->getActionUUID(), m_view.getCurrentDeviceUUID(),
                                                             m_view.getCurrentDeviceSerialNumber());
}

void ViewInteractiveBackground::perform()
{
    if (!m_key)
        return;
    m_view.cleanPluginBackGroundDisplayWidget();
    start();
}

void ViewInteractiveBackground::performWhenConnected()
{
    if (!m_key)
        return;
    const QString actionUUID = m_key->getActionUUID();
    if (actionUUID.isEmpty())
        return;
    if (m_pluginConnected(actionUUID)) {
        m_retryTimer.stop();
        m_retryCount = 0;
        start();
    } else if (m_retryCount < m_retryLimit) {
        ++m_retryCount;
        m_retryTimer.start(m_retryIntervalMs);
    } else {
        // Given up; the next connection of the device starts a new series.
        m_retryTimer.stop();
        m_retryCount = 0;
    }
}
