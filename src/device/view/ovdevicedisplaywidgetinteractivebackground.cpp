/*
 * Runs a plugin's background action through a hidden key, as if a user had pressed it. The key is
 * created once for models of the Pestow group, loaded from the main profile's action at "10,10",
 * and then started either at once or after its plugin has connected. On other models the key stays
 * null and the public methods that use it return early, so callers need not check the model.
 */
#include "deviceviewlog.h"
#include "ovdevicedisplaywidget.h"

#include "backgroundmodels.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpages.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "profiledata.h"

#include <QDebug>
#include <QTimer>

// The interactive background of the Pestow group: a plugin action kept on a hidden key, started
// when the device is up and retried until its plugin is connected.

namespace {
const QString backgroundCoordinates = QStringLiteral("10,10");

// The hidden key keeps its action in the main profile the pages show.
void followMainProfile(OVActionCanvasLabel *key, const OVPages *pages)
{
    key->setCurrentMainProfileName(pages->getCurrentMainProfileName());
    key->setCurrentMainProfilePath(pages->getCurrentMainProfilePath());
}
}

bool OVDeviceDisplayWidget::hasInteractiveBackground(const QString &model)
{
    return BackgroundModels::isPestowGroup(model);
}

// Also installs the default connection test, so setInteractiveBackgroundRetry must come after this
// call or its own test is overwritten.
void OVDeviceDisplayWidget::createInteractiveBackgroundLabel()
{
    if (!hasInteractiveBackground(m_modelIdentifier))
        return;
    auto *key = new OVActionCanvasLabel(m_currentDevice, this);
    key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    key->setController(QStringLiteral("Pestow"));
    key->hide();
    // Column and row match backgroundCoordinates, the place under which the main profile stores
    // this action.
    key->setColumn(10);
    key->setRow(10);
    key->resetActionData(false);
    key->getThisSerialNumber() = m_serialNumber;
    m_interactiveBackgroundKey = key;
    // In the key list from the start, so the canvas wires it with the view's other keys.
    m_keys.append(key);
    m_pluginConnected = [](const QString &actionUUID) {
        return OVPluginServer::instance()->getPluginActionUUIDIsConnected(actionUUID);
    };
}

void OVDeviceDisplayWidget::setInteractiveBackgroundRetry(int intervalMs,
                                                          std::function<bool(const QString &)> pluginConnected)
{
    m_retryIntervalMs = intervalMs;
    m_pluginConnected = std::move(pluginConnected);
}

void OVDeviceDisplayWidget::loadInteractiveBackgroundAction()
{
    if (!m_interactiveBackgroundKey)
        return;
    // Reset before the lookup, so that a profile without a background action leaves the key empty
    // and not with the action of the previous profile.
    m_interactiveBackgroundKey->resetActionData(false);
    followMainProfile(m_interactiveBackgroundKey.data(), m_pageWidget);
    const ProfileData main = OVProfileManager::instance()->getProfileData(m_pageWidget->getCurrentMainProfileName(),
                                                                          m_pageWidget->getCurrentMainProfilePath());
    if (main.manifest.isEmpty()) {
        qCCritical(lcDeviceView) << "updateActionData" << "配置文件数据为空的";
        return;
    }
    for (const ActionData &action : main.getActionDataList()) {
        if (action.coordinates == backgroundCoordinates) {
            m_interactiveBackgroundKey->setActionData(action, false);
            return;
        }
    }
}

OVActionCanvasLabel *OVDeviceDisplayWidget::getInteractiveBackgroundLabel()
{
    if (!m_interactiveBackgroundKey)
        return nullptr;
    // Serial number and main profile are renewed on each request, because either may have changed
    // since the key was created.
    m_interactiveBackgroundKey->getThisSerialNumber() = m_serialNumber;
    followMainProfile(m_interactiveBackgroundKey.data(), m_pageWidget);
    return m_interactiveBackgroundKey.data();
}

// Callers must have checked that the key exists. The press is released 50 ms later from a timer,
// which checks again because the key may be gone by then.
void OVDeviceDisplayWidget::startInteractiveBackground()
{
    OVActionCanvasLabel *key = m_interactiveBackgroundKey.data();
    key->willAppear();
    key->keyDown();
    key->keyDownCord();
    QTimer::singleShot(50, this, [this] {
        if (m_interactiveBackgroundKey) {
            m_interactiveBackgroundKey->keyUp();
            m_interactiveBackgroundKey->keyUpCord();
        }
    });
    OVPluginServer::instance()->appendBackgroundDeviceSocket(key->getActionUUID(), m_modelIdentifier, m_serialNumber);
}

void OVDeviceDisplayWidget::performActionInteractiveBackgroundLabel()
{
    // Starts without asking whether the plugin is connected, after cleaning the plugin's
    // background display; performActionOneInteractiveBackgroundLabel is the variant that waits.
    if (!m_interactiveBackgroundKey)
        return;
    cleanPluginBackGroundDisplayWidget();
    startInteractiveBackground();
}

void OVDeviceDisplayWidget::performActionOneInteractiveBackgroundLabel()
{
    if (!m_interactiveBackgroundKey)
        return;
    // Created on first use and connected back to this method, so each timeout is another attempt.
    // Single shot keeps one attempt from queuing several.
    if (!m_retryTimer) {
        m_retryTimer = new QTimer(this);
        m_retryTimer->setSingleShot(true);
        connect(m_retryTimer, &QTimer::timeout, this, &OVDeviceDisplayWidget::performActionOneInteractiveBackgroundLabel);
    }
    const QString actionUUID = m_interactiveBackgroundKey->getActionUUID();
    if (actionUUID.isEmpty())
        return;
    if (m_pluginConnected(actionUUID)) {
        // A direct call may succeed while a retry is still waiting; stopping the timer keeps the
        // action from being started twice.
        m_retryTimer->stop();
        m_retryCount = 0;
        // The count is reset before the start, so a later series has its full number of retries.
        startInteractiveBackground();
    } else if (m_retryCount < m_retryLimit) {
        // The limit counts retries, not checks: with a limit of 3 the plugin is checked four
        // times, at once and after each of three intervals, before the series ends.
        ++m_retryCount;
        m_retryTimer->start(m_retryIntervalMs);
    } else {
        // Given up; the next connection of the device starts a new series.
        m_retryTimer->stop();
        m_retryCount = 0;
    }
}

