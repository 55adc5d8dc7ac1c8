#include "ovsystemtrayicon.h"

#include "devicedatasheet.h"
#include "languageutilities.h"
#include "mainwindowresources.h"
#include "ovcoreconfiguration.h"
#include "programfolders.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {
constexpr int storeHiddenFamily = 9;
std::optional<bool> assumedTray;

QString translation(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(key, QString::fromUtf8(defaultText));
}
}

OVSystemTrayIcon::OVSystemTrayIcon(bool showStore, bool showSetting, QObject *parent)
    : QSystemTrayIcon(parent)
{
    initMainWindowResources();
    const QString iconPath = QDir::toNativeSeparators(ProgramFolders::data() + "/"
                                                      + OVCoreConfiguration::getSoftwareIcon());
    // A tray host shows nothing for an empty icon: the program's own picture stands in.
    setIcon(QIcon(QFileInfo(iconPath).isFile() ? iconPath : QStringLiteral(":/images/orvane.png")));
    setToolTip(OVCoreConfiguration::getSoftwareName());

    m_menu = new QMenu;
    m_showAction = m_menu->addAction(translation("ShowApp", "显示主界面"), this, &OVSystemTrayIcon::sigShowOrvane);
    m_menu->addSeparator();
    if (showStore) {
        m_storeAction = m_menu->addAction(translation("Store", "商店"), this,
                                          [this] { emit sigShowStore(QStringLiteral("discover")); });
        m_menu->addSeparator();
    }
    if (showSetting) {
        m_settingAction = m_menu->addAction(translation("Setting", "设置"), this, &OVSystemTrayIcon::sigShowSetting);
        m_menu->addSeparator();
    }
    m_macroAction = m_menu->addAction(translation("KeyboardMacros", "Keyboard macros…"), this,
                                      &OVSystemTrayIcon::sigShowMacroRecorder);
    m_menu->addSeparator();
    m_exitAction = m_menu->addAction(translation("Exit", "退出"), this, &OVSystemTrayIcon::sigExitOrvane);
    setContextMenu(m_menu);
    connect(this, &QSystemTrayIcon::activated, this, &OVSystemTrayIcon::activatedSystemTrayIcon);
    connect(m_menu, &QMenu::aboutToShow, this, &OVSystemTrayIcon::updateStoreEntry);
}

OVSystemTrayIcon::~OVSystemTrayIcon()
{
    m_menu->deleteLater();
}

QMenu *OVSystemTrayIcon::menu() const
{
    return m_menu;
}

QAction *OVSystemTrayIcon::storeAction() const
{
    return m_storeAction;
}

QAction *OVSystemTrayIcon::macroRecorderAction() const
{
    return m_macroAction;
}

bool OVSystemTrayIcon::storeEntryVisible(const QString &deviceUUID, const QString &edition)
{
    if (static_cast<int>(DeviceDatasheet::getOriginType(deviceUUID)) == storeHiddenFamily)
        return edition == QLatin1String("PlaskirWistel");
    return true;
}

bool OVSystemTrayIcon::trayAvailable()
{
    return assumedTray.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void OVSystemTrayIcon::assumeTrayAvailable(std::optional<bool> available)
{
    assumedTray = available;
}

void OVSystemTrayIcon::activatedSystemTrayIcon(QSystemTrayIcon::ActivationReason)
{
    // A click on the icon does nothing of its own: the menu's entries do the work.
}

void OVSystemTrayIcon::updateStoreEntry()
{
    if (m_storeAction)
        m_storeAction->setVisible(storeEntryVisible(Utilities::getCurrentDevice(), OVCoreConfiguration::getSoftwareUUID()));
}
