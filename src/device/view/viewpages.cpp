#include "viewpages.h"

#include "actiondata.h"
#include "changecounters.h"
#include "devicedatasheet.h"
#include "deviceviewlog.h"
#include "hulmetshowwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "profilepaths.h"
#include "tovrin75showwidget.h"
#include "utilities.h"
#include "viewbackgroundsender.h"
#include "viewmodes.h"
#include "viewtouchstrip.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>

namespace {
const QString routineType = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString openChildType = QStringLiteral("com.verrow.orvane.profile.openchild");
const QString backType = QStringLiteral("com.verrow.orvane.profile.backtoparent");
// The log names the view's slots, as the log readers know them.
const char pageChangedName[] = "void OVDeviceDisplayWidget::onPageChanged(const QString&)";

// The child profile's folder, or empty when the action names none that may be opened.
QString childFolder(const ActionData &action, bool isPlugin, const QString &mainPath)
{
    const QString child = action.Settings.value(QLatin1String("ProfileUUID")).toString();
    // Only one profile folder name, so a stored name cannot reach outside its folder.
    if (!ProfilePaths::isProfileFolderName(child) || mainPath.isEmpty())
        return QString();
    if (action.UUID == openChildType || !isPlugin)
        return ProfilePaths::childFolderPath(mainPath, child);
    const QString pluginFolder = OVPluginManager::instance()->findPluginPathByUUID(action.UUID);
    return pluginFolder.isEmpty() ? QString() : pluginFolder + "/" + child;
}
}

ViewPages::ViewPages(OVDeviceDisplayWidget &view, ViewBackgroundSender &sender) : m_view(view), m_sender(sender) {}

OVPages *ViewPages::createPageBar(const QString &model)
{
    m_pageWidget = new OVPages(&m_view);
    m_pageWidget->setCurrentDeviceUUID(m_view.getCurrentDeviceUUID());
    m_pageWidget->setCurrentDeviceSerialNumber(m_view.getCurrentDeviceSerialNumber());
    QObject::connect(m_pageWidget, &OVPages::sigPageChanged, &m_view, &OVDeviceDisplayWidget::onPageChanged);
    if (Utilities::getUnsupportedPagesDevices().contains(model))
        m_pageWidget->hide();
    return m_pageWidget;
}

OVPages *ViewPages::pageBar() const { return m_pageWidget; }

void ViewPages::setSerialNumber(const QString &serialNumber)
{
    if (m_pageWidget)
        m_pageWidget->setCurrentDeviceSerialNumber(serialNumber);
}

QRecursiveMutex &ViewPages::pageMutex() { return m_pageMutex; }

void ViewPages::initPageBar()
{
    const QString model = m_view.getCurrentDeviceUUID();
    const QString serialNumber = m_view.getCurrentDeviceSerialNumber();
    QString name;
    QString path;
    Utilities::getDeviceConfig(model, name, path, serialNumber);
    OVProfileManager *store = OVProfileManager::instance();
    if (name.isEmpty() || path.isEmpty()) {
        // A device without a main profile shows its first one (its defaults once attached) rather
        // than a new empty one.
        const QList<ProfileInformation> own = store->getDeviceSerialNumberProfileNameList(model, serialNumber);
        if (!own.isEmpty()) {
            name = own.first().profileName;
            path = own.first().profilePath;
            Utilities::saveDeviceConfig(model, name, path, serialNumber, QString());
        }
    }
    // Creates and remembers a main profile when the stored one is missing or another device's.
    const ProfileData main = store->switchProfile(model, name, path, serialNumber);
    m_pageWidget->setCurrentMainProfileName(main.profileName);
    m_pageWidget->setCurrentMainProfilePath(main.profilePath);
    m_pageWidget->setCurrentDeviceSerialNumber(serialNumber);
    m_sender.publishProfile();
    if (!m_view.modes().showsPageBar())
        return;
    // One button per page the bar will keep: entries that name no page folder are dropped.
    const int pages = int(OVPages::validPageIds(OVProfileManager::getProfilePages(main.profileName, main.profilePath)).size());
    const int buttons = OVCoreConfiguration::getSoftwareUUID() == QLatin1String("KALVETTI") ? 6 : qMax(pages, 1);
    // A bar that already has the buttons (a view built a moment ago, a scene of as many pages) keeps
    // them: binding gives each its page.
    if (m_pageWidget->pageCount != buttons || m_pageWidget->pageButtonList().isEmpty())
        m_pageWidget->rebuildButtons(buttons);
    m_pageWidget->initPageWidget(QJsonObject(), true);
}

void ViewPages::previousPage()
{
    if (m_pageWidget)
        m_pageWidget->previousPage();
}

void ViewPages::nextPage()
{
    if (m_pageWidget)
        m_pageWidget->nextPage();
}

void ViewPages::gotoPage(int page)
{
    if (m_pageWidget)
        m_pageWidget->gotoPage(page);
}

void ViewPages::onPageChanged(const QString &pageId)
{
    ChangeCounters::bump(QStringLiteral("onPageChanged"));
    QMutexLocker locker(&m_pageMutex);
    qCInfo(lcDeviceView).noquote() << pageChangedName << "begin";
    // Every open menu closes. A shown menu is one of the application's popups, the last one opened
    // on top; they are asked for rather than every widget walked (a page bar holds one per page).
    while (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        menu->close();
        if (QApplication::activePopupWidget() == menu)
            break;
    }
    // No alert or OK mark stays for the key that takes this place on the new page.
    for (OVActionCanvasLabel *key : m_view.getActionCanvasLabelList()) {
        if (key->getActionUUID() == routineType && key->getmultiactionCycleIndex() == 1)
            key->clearMultiThreadControlList();
        key->clearThisImgStatus();
    }
    m_view.restoreKeyControllers();
    qCInfo(lcDeviceView).noquote() << pageChangedName << pageId;
    emit m_view.sigPrintLog(QStringLiteral("onPageChanged"));
    emit m_view.sigShowActionCanvasWidget();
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
    m_view.resetActionCanvasLabelClickState();
    m_view.willDisappear();
    if (!profile.profileName.isEmpty())
        showProfile(profile);
    else
        m_view.updateActionData(profile, true);
    m_view.scheduleRefresh();
    updateKeyboardTooltips();
    if (Utilities::isTouchBarMode(m_view.getCurrentDeviceUUID(), m_view.getCurrentDeviceSerialNumber()))
        m_view.touchStrip().showLater();
}

void ViewPages::updateKeyboardTooltips()
{
    const int family = DeviceDatasheet::getOriginType(m_view.getCurrentDeviceUUID());
    if (family == 9 || family == 14) {
        m_view.UpDateLabelShowTipToolTitle();
        m_view.UpDateWincMac(true);
        m_view.updateKeyBoardWeb();
    }
}

void ViewPages::showProfile(const ProfileData &profile)
{
    m_pageWidget->setCurrentProfileName(profile.profileName);
    m_pageWidget->setCurrentProfilePath(profile.profilePath);
    updateProfileInfo(profile.profileName, profile.profilePath, m_pageWidget->getCurrentMainProfileName(),
                      m_pageWidget->getCurrentMainProfilePath());
    m_view.updateActionData(profile, true);
}

void ViewPages::updateProfileInfo(const QString &profileName, const QString &profilePath,
                                  const QString &mainProfileName, const QString &mainProfilePath)
{
    for (OVActionCanvasLabel *key : std::as_const(m_view.getActionCanvasLabelListRef())) {
        if (key->getController() == QLatin1String("btn"))
            continue;
        key->setCurrentProfileName(profileName);
        key->setCurrentProfilePath(profilePath);
        key->setCurrentMainProfileName(mainProfileName);
        key->setCurrentMainProfilePath(mainProfilePath);
    }
    m_sender.publishProfile();
    // The touch strip and the scene keep their items in the main profile: they rebuild them when that
    // changes.
    if (mainProfilePath.isEmpty())
        return;
    if (OVActionTouchBarWidget *strip = m_view.getTouchBarWidget(); strip && strip->getCurrentMainProfilePath() != mainProfilePath) {
        strip->setCurrentMainProfileName(mainProfileName);
        strip->setCurrentMainProfilePath(mainProfilePath);
        strip->updateData();
    }
    if (HulmetShowWidget *scene = m_view.getHulmetShowWidget(); scene && scene->getCurrentMainProfilePath() != mainProfilePath) {
        scene->setCurrentMainProfileName(mainProfileName);
        scene->setCurrentMainProfilePath(mainProfilePath);
        scene->updateData();
    }
    Tovrin75ShowWidget *cardStrip = m_view.getCardStripView();
    if (cardStrip && cardStrip->getCurrentMainProfilePath() != mainProfilePath) {
        cardStrip->setCurrentMainProfileName(mainProfileName);
        cardStrip->setCurrentMainProfilePath(mainProfilePath);
        cardStrip->updateData();
    }
}

void ViewPages::openFolder(const ActionData &action, bool isPlugin)
{
    QMutexLocker locker(&m_folderMutex);
    qCInfo(lcDeviceView).noquote() << "void OVDeviceDisplayWidget::displayChildWidget(const ActionData&, bool)";
    emit m_view.sigPrintLog(QStringLiteral("displayChildWidget"));
    emit m_view.sigShowActionCanvasWidget();
    if (action.UUID != openChildType && !isPlugin)
        return;
    const QString folder = childFolder(action, isPlugin, m_pageWidget->getCurrentMainProfilePath());
    const QString child = action.Settings.value(QLatin1String("ProfileUUID")).toString();
    if (!folder.isEmpty() && ProfilePaths::holdsManifest(folder)) {
        const ProfileData profile = OVProfileManager::instance()->getProfileData(child, folder);
        m_view.resetActionCanvasLabelClickState();
        m_view.willDisappear();
        showProfile(profile);
    } else if (!folder.isEmpty()) {
        qCCritical(lcDeviceView).noquote() << "Profile is not exists:" + folder;
    }
    m_view.scheduleRefresh();
}

void ViewPages::closeFolder(const ActionData &action, bool isPlugin)
{
    QMutexLocker locker(&m_folderMutex);
    qCInfo(lcDeviceView).noquote() << "void OVDeviceDisplayWidget::displayParentWidget(const ActionData&, bool)";
    emit m_view.sigPrintLog(QStringLiteral("displayParentWidget"));
    emit m_view.sigShowActionCanvasWidget();
    if (!isPlugin && action.UUID != backType)
        return;
    m_view.resetActionCanvasLabelClickState();
    m_view.willDisappear();
    const QString mainName = m_pageWidget->getCurrentMainProfileName();
    const QString mainPath = m_pageWidget->getCurrentMainProfilePath();
    OVProfileManager *store = OVProfileManager::instance();
    ProfileData parent = store->getFolderProfileData(m_pageWidget->getCurrentProfileName(), mainPath);
    // Without a parent the device goes back to the main profile's current page rather than to an
    // empty profile that later edits would be lost in.
    if (parent.profileName.isEmpty())
        parent = store->getCurrentPageProfileData(store->getProfileData(mainName, mainPath));
    showProfile(parent);
    m_view.scheduleRefresh();
}
