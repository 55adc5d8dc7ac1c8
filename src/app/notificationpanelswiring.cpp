/*
 * Routes the program's messages to the user: failures to open a page, a mail address or a file
 * become translated notices, and each notice goes to the log, to a sliding banner and to the
 * notification panel. notice() builds on toast(), which asks bannerInFront() for the window to
 * use; the portal tip calls toast() alone and so leaves no entry in the panel. Windows added with
 * showBannersOver() have their own banners, but these open the same notification panel as the main
 * window's.
 */
#include "notificationpanelswiring.h"

#include "applog.h"
#include "languageutilities.h"
#include "openfailures.h"
#include "ovdownloadbutton.h"
#include "ovdownloadprogresswidget.h"
#include "ovnotificationwidget.h"
#include "ovpropertyanimationtips.h"
#include "ovtoolbarrightwidget.h"
#include "peertext.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QJsonObject>
#include <QPixmap>
#include <QWidget>

namespace {
// Eight seconds, for notices and the portal tip alike; other callers of toast() pass their own
// time.
constexpr int noticeShownMs = 8000;
}

NotificationPanelsWiring::NotificationPanelsWiring(QWidget *window, OVToolbarRightWidget *toolbar)
    : QObject(window)
    , m_window(window)
    , m_tips(new OVPropertyAnimationTips(window))
    , m_notifications(new OVNotificationWidget(window))
    , m_downloads(new OVDownloadProgressWidget(window))
{
    m_tips->setFixedWidth(420);
    m_tips->setMinimumHeight(64);
    connect(m_tips, &OVPropertyAnimationTips::sigShowNotificationWidget, m_notifications,
            &OVNotificationWidget::showNotificationWidget);
    connect(toolbar, &OVToolbarRightWidget::sigShowNotificationWidget, m_notifications,
            &OVNotificationWidget::showNotificationWidget);
    connect(toolbar, &OVToolbarRightWidget::sigShowdownloadprogressWidget, m_downloads,
            &OVDownloadProgressWidget::showDownloadProgressWidget);
    connect(m_notifications, &OVNotificationWidget::sigClearUnreadMessageNotifications, toolbar,
            &OVToolbarRightWidget::updateNotificationButtonState);
    // The portal's address carries the sign-in token: the tip says where it went, not the address.
    connect(toolbar, &OVToolbarRightWidget::sigPortalOpened, this, [this] {
        const LanguageUtilities *language = LanguageUtilities::instance();
        toast(language->getTranslation("ContinueInBrowser", "请在网页浏览器中继续"),
              language->getTranslation("PortalOpensInBrowser", "Orlenda 会在网页浏览器中打开。如果没有浏览器打开，请安装一个网页浏览器。"),
              QPixmap(), noticeShownMs);
    });
    // A web page no browser opened is told, with its address to copy, not dropped.
    connect(OpenFailures::instance(), &OpenFailures::sigWebPageNotOpened, this, [this](const QString &address) {
        const LanguageUtilities *language = LanguageUtilities::instance();
        notice(language->getTranslation("WebPageNotOpened", "Cannot open the web page"),
               language->getTranslation("NoWebBrowser", "No web browser opened %1. Copy the address into a web "
                                                        "browser, or install one.")
                   .arg(address));
    });
    // A mail address goes to the mail program alone: without one, the user is told where to write.
    connect(OpenFailures::instance(), &OpenFailures::sigMailNotOpened, this, [this](const QString &address) {
        const LanguageUtilities *language = LanguageUtilities::instance();
        notice(language->getTranslation("MailNotOpened", "Cannot start an e-mail"),
               language->getTranslation("NoMailProgram", "No mail program opened %1. Write to this address from "
                                                         "your mail program or web mail, or set up a mail program "
                                                         "on this computer.")
                   .arg(address));
    });
    connect(OpenFailures::instance(), &OpenFailures::sigFileNotOpened, this, [this](const QString &file) {
        const LanguageUtilities *language = LanguageUtilities::instance();
        // The cleaned path is what the user reads: "/home/a/../b/" is shown as "/home/b".
        const QString path = QDir::cleanPath(file);
        // A path that does not exist is no folder either, so it is reported with the file text.
        if (QFileInfo(path).isDir())
            notice(language->getTranslation("FolderNotOpened", "Cannot open the folder"),
                   language->getTranslation("NoFileManager", "No file manager opened %1. Open the folder in a file "
                                                             "manager, or install one.")
                       .arg(path));
        else
            notice(language->getTranslation("FileNotOpened", "Cannot open the file"),
                   language->getTranslation("NoFileProgram", "No program opened %1. Open the file from a file manager, "
                                                             "or install a program for it.")
                       .arg(path));
    });
    // The first placement. Later sizes of the main window have to come in through
    // updateLocation(), since the event filter is installed only on windows given to
    // showBannersOver().
    updateLocation(window->size());
}

void NotificationPanelsWiring::updateLocation(QSize size)
{
    m_tips->updateLocation(size);
    m_notifications->updateLocation(size);
}

// Meant to be called once per window: a second call would add another banner and another list
// entry. Width and minimum height are copied from the main banner so that both look alike.
void NotificationPanelsWiring::showBannersOver(QWidget *window)
{
    auto *banner = new OVPropertyAnimationTips(window);
    banner->setFixedWidth(m_tips->width());
    banner->setMinimumHeight(m_tips->minimumHeight());
    banner->updateLocation(window->size());
    connect(banner, &OVPropertyAnimationTips::sigShowNotificationWidget, m_notifications,
            &OVNotificationWidget::showNotificationWidget);
    window->installEventFilter(this);
    // Entries are not removed when a window goes. Both pointers are guarded and turn null, which
    // eventFilter() and bannerInFront() check for.
    m_otherBanners.append({window, banner});
}

bool NotificationPanelsWiring::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        for (const auto &[window, banner] : std::as_const(m_otherBanners)) {
            // A widget already has its new geometry when its resize event is delivered, so size()
            // is the new size here.
            if (window == watched && banner)
                banner->updateLocation(window->size());
        }
    }
    // The event is passed on, so the window still handles its own resize.
    return QObject::eventFilter(watched, event);
}

// The first added window that qualifies wins. With the main window shown, another window must be
// active to take the banner; with the main window hidden or minimized, being visible is enough. If
// none qualifies the main banner is returned, so the result is never null.
OVPropertyAnimationTips *NotificationPanelsWiring::bannerInFront() const
{
    const bool mainShown = m_window->isVisible() && !m_window->isMinimized();
    for (const auto &[window, banner] : m_otherBanners) {
        if (window && banner && window->isVisible() && !window->isMinimized()
            && (window->isActiveWindow() || !mainShown))
            return banner;
    }
    return m_tips;
}

void NotificationPanelsWiring::toast(const QString &title, const QString &text, const QPixmap &picture,
                                     int milliseconds)
{
    bannerInFront()->showPropertyAnimationTips(title, text, picture, milliseconds);
}

void NotificationPanelsWiring::notice(const QString &title, const QString &text)
{
    // A notice may carry an address a page or plugin sent: the log takes a cut of it.
    qCInfo(lcApp).noquote() << "Notice:" << title << "-" << PeerText::cut(text);
    // The banner and the panel get the whole text; only the log line is cut.
    toast(title, text, QPixmap(), noticeShownMs);
    // The id depends on title and text but not on the time, so the same notice gets the same id
    // whenever it comes. The line break keeps the two parts distinct: "ab" with "c" and "a" with
    // "bc" give different ids. The first 32 hex digits, 128 bits of the digest, are used.
    const QByteArray id = QCryptographicHash::hash((title + '\n' + text).toUtf8(), QCryptographicHash::Sha256).toHex();
    m_notifications->loadingMessageNotification(
        {{"id", "local-" + QString::fromLatin1(id.left(32))},
         {"title", title},
         {"content", text},
         {"time", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))}});
}
