#include "deviceviewlog.h"
#include "ovdevicedisplaywidget.h"

#include "tovrin75showwidget.h"

#include "changecounters.h"
#include "devicedatasheet.h"
#include "deviceviewmodels.h"
#include "hulmetshowwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "profilepaths.h"
#include "utilities.h"
#include "viewbackgroundsender.h"
#include "viewmodes.h"
#include "viewtouchstrip.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

// The view's pages: the device's main profile, its page bar, and loading the page the bar selects.

namespace {
const QString routineType = QStringLiteral("com.verrow.orvane.multiactions.routine");

std::function<bool()> &multiSelectHeld()
{
    static std::function<bool()> held;
    return held;
}
}

OVPages *OVDeviceDisplayWidget::getPageWidget() const { return m_pageWidget; }

void OVDeviceDisplayWidget::setMultiSelectHeld(std::function<bool()> held) { multiSelectHeld() = std::move(held); }

void OVDeviceDisplayWidget::resetActionCanvasLabelClickState()
{
    const bool held = multiSelectHeld() && multiSelectHeld()();
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        if (!key->isOnClickStyles())
            continue;
        if (!held)
            key->changeToReleaseStyles();
        emit key->sigShowSelectActionTipsWidget();
    }
}

void OVDeviceDisplayWidget::ClearActionCanvasLabelClickState()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (!key->isOnClickStyles())
            continue;
        key->changeToReleaseStyles();
        emit key->sigShowSelectActionTipsWidget();
    }
}

void OVDeviceDisplayWidget::initPageWidget()
{
    QString name;
    QString path;
    Utilities::getDeviceConfig(m_modelIdentifier, name, path, m_serialNumber);
    OVProfileManager *store = OVProfileManager::instance();
    if (name.isEmpty() || path.isEmpty()) {
        // A device without a main profile shows its first one (its defaults once attached) rather
        // than a new empty one.
        const QList<ProfileInformation> own =
            store->getDeviceSerialNumberProfileNameList(m_modelIdentifier, m_serialNumber);
        if (!own.isEmpty()) {
            name = own.first().profileName;
            path = own.first().profilePath;
            Utilities::saveDeviceConfig(m_modelIdentifier, name, path, m_serialNumber, QString());
        }
    }
    // Creates and remembers a main profile when the stored one is missing or another device's.
    const ProfileData main = store->switchProfile(m_modelIdentifier, name, path, m_serialNumber);
    m_pageWidget->setCurrentMainProfileName(main.profileName);
    m_pageWidget->setCurrentMainProfilePath(main.profilePath);
    m_pageWidget->setCurrentDeviceSerialNumber(m_serialNumber);
    m_backgroundSender->publishProfile();
    if (!m_modes->showsPageBar())
        return;
    // One button per page the bar will keep: entries that name no page folder are dropped.
    const int pages = int(OVPages::validPageIds(OVProfileManager::getProfilePages(main.profileName, main.profilePath)).size());
    m_pageWidget->clearPageLayout();
    m_pageWidget->createButtonAndMenus(
        OVCoreConfiguration::getSoftwareUUID() == QLatin1String("KALVETTI") ? 6 : qMax(pages, 1), true);
    m_pageWidget->initPageWidget(QJsonObject(), true);
}

void OVDeviceDisplayWidget::gotoPreviousPage()
{
    if (m_pageWidget)
        m_pageWidget->previousPage();
}

void OVDeviceDisplayWidget::gotoNextPage()
{
    if (m_pageWidget)
        m_pageWidget->nextPage();
}

void OVDeviceDisplayWidget::gotoPage(int page)
{
    if (m_pageWidget)
        m_pageWidget->gotoPage(page);
}

void OVDeviceDisplayWidget::onPageChanged(const QString &pageId)
{
    ChangeCounters::bump(QStringLiteral("onPageChanged"));
    QMutexLocker locker(&m_pageMutex);
    qCInfo(lcDeviceView).noquote() << Q_FUNC_INFO << "begin";
    // Every open menu closes. A shown menu is one of the application's popups, the last one opened
    // on top; they are asked for rather than every widget walked (a page bar holds one per page).
    while (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        menu->close();
        if (QApplication::activePopupWidget() == menu)
            break;
    }
    // No alert or OK mark stays for the key that takes this place on the new page.
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        if (key->getActionUUID() == routineType && key->getmultiactionCycleIndex() == 1)
            key->clearMultiThreadControlList();
        key->clearThisImgStatus();
    }
    restoreKeyControllers();
    qCInfo(lcDeviceView).noquote() << Q_FUNC_INFO << pageId;
    emit sigPrintLog(QStringLiteral("onPageChanged"));
    emit sigShowActionCanvasWidget();
    if (pageId.isEmpty()) {
        updateKeyboardTooltips();
        return;
    }
    const QString mainName = m_pageWidget->getCurrentMainProfileName();
    const QString mainPath = m_pageWidget->getCurrentMainProfilePath();
    OVProfileManager *store = OVProfileManager::instance();
    ProfileData profile;
    if (pageId == mainName) {
        profile = store->getProfileData(mainName, mainPath);
    } else {
        const QString folder = ProfilePaths::childFolderPath(mainPath, pageId);
        // Only one page folder name is joined to the path; the bar drops anything else.
        if (ProfilePaths::isProfileFolderName(pageId)
            && QFileInfo::exists(ProfilePaths::manifestPathOf(folder)))
            profile = store->getProfileData(pageId, folder);
        else
            qCCritical(lcDeviceView).noquote() << "Profile is not exists:" + folder;
    }
    resetActionCanvasLabelClickState();
    willDisappear();
    if (!profile.profileName.isEmpty())
        showProfile(profile);
    else
        updateActionData(profile, true);
    scheduleRefresh();
    updateKeyboardTooltips();
    if (Utilities::isTouchBarMode(m_modelIdentifier, m_serialNumber))
        m_touchStrip->showLater();
}

void OVDeviceDisplayWidget::updateKeyboardTooltips()
{
    const int family = DeviceDatasheet::getOriginType(m_modelIdentifier);
    if (family == 9 || family == 14) {
        UpDateLabelShowTipToolTitle();
        UpDateWincMac(true);
        updateKeyBoardWeb();
    }
}

void OVDeviceDisplayWidget::showProfile(const ProfileData &profile)
{
    m_pageWidget->setCurrentProfileName(profile.profileName);
    m_pageWidget->setCurrentProfilePath(profile.profilePath);
    updateProfileInfo(profile.profileName, profile.profilePath, m_pageWidget->getCurrentMainProfileName(),
                      m_pageWidget->getCurrentMainProfilePath());
    updateActionData(profile, true);
}

void OVDeviceDisplayWidget::scheduleRefresh()
{
    if (DeviceViewModels::isModeCheck(m_modelIdentifier))
        return; // refreshed from updateActionData
    if (m_currentDevice)
        m_currentDevice->clearWaitingData();
    // A device opened or attached later gets its whole display from its attach, and a whole refresh
    // made before this one runs sent the same pictures: neither is sent twice.
    if (!hasDisplayTarget())
        return;
    const quint64 seen = m_wholeRefreshes;
    QTimer::singleShot(0, this, [this, seen] {
        if (m_wholeRefreshes == seen)
            refreshDisplay();
    });
}

void OVDeviceDisplayWidget::updateProfileInfo(const QString &profileName, const QString &profilePath,
                                              const QString &mainProfileName, const QString &mainProfilePath)
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (key->getController() == QLatin1String("btn"))
            continue;
        key->setCurrentProfileName(profileName);
        key->setCurrentProfilePath(profilePath);
        key->setCurrentMainProfileName(mainProfileName);
        key->setCurrentMainProfilePath(mainProfilePath);
    }
    m_backgroundSender->publishProfile();
    // The touch strip and the scene keep their items in the main profile: they rebuild them when that
    // changes.
    if (mainProfilePath.isEmpty())
        return;
    if (OVActionTouchBarWidget *strip = getTouchBarWidget(); strip && strip->getCurrentMainProfilePath() != mainProfilePath) {
        strip->setCurrentMainProfileName(mainProfileName);
        strip->setCurrentMainProfilePath(mainProfilePath);
        strip->updateData();
    }
    if (m_hulmetShowWidget && m_hulmetShowWidget->getCurrentMainProfilePath() != mainProfilePath) {
        m_hulmetShowWidget->setCurrentMainProfileName(mainProfileName);
        m_hulmetShowWidget->setCurrentMainProfilePath(mainProfilePath);
        m_hulmetShowWidget->updateData();
    }
    Tovrin75ShowWidget *cardStrip = getCardStripView();
    if (cardStrip && !mainProfilePath.isEmpty() && cardStrip->getCurrentMainProfilePath() != mainProfilePath) {
        cardStrip->setCurrentMainProfileName(mainProfileName);
        cardStrip->setCurrentMainProfilePath(mainProfilePath);
        cardStrip->updateData();
    }
}
