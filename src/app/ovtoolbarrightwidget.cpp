#include "ovtoolbarrightwidget.h"

#include "customsoftwareinfofetcher.h"
#include "languageutilities.h"
#include "mainwindowresources.h"
#include "notificationcache.h"
#include "ovcoreconfiguration.h"
#include "ovdownloadbutton.h"
#include "ovnotificationbutton.h"
#include "ovuserbutton.h"
#include "toolbarstyle.h"
#include "utilities.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

OVToolbarRightWidget::OVToolbarRightWidget(QWidget *parent)
    : QWidget(parent)
{
    initMainWindowResources();
    setObjectName("OVToolbarRightWidget");
    const LanguageUtilities *language = LanguageUtilities::instance();
    // The process-wide download button, made here when there is none yet.
    m_downloadButton = OVDownloadButton::interfaceDownloadButton ? OVDownloadButton::interfaceDownloadButton.data()
                                                                 : new OVDownloadButton(this);
    m_downloadButton->setSize(28, 28);
    m_downloadButton->setToolTip(language->getTranslation("DownloadItems", "下载项"));
    m_notificationButton = new OVNotificationButton(this);
    m_notificationButton->setFixedSize(32, 32);
    m_notificationButton->setToolTip(language->getTranslation("Notifications", "通知"));
    m_portalButton = new QPushButton(this);
    m_portalButton->setFixedSize(32, 32);
    m_portalButton->setIcon(QIcon(":/images/space.png"));
    m_portalButton->setToolTip(language->getTranslation("GoToOrlenda", "前往Orlenda，获取更多内容。"));
    readUnreadState();

    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(5);
    m_row->setAlignment(Qt::AlignCenter);
    m_row->addStretch(4);
    m_row->addWidget(m_downloadButton);
    m_row->addWidget(m_notificationButton);
    m_row->addWidget(m_portalButton);
    m_row->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignCenter);
    column->addLayout(m_row);
    ToolbarStyle::apply(this);

    connect(m_downloadButton, &QPushButton::clicked, this, [this] {
        m_downloadButton->setFocus(Qt::OtherFocusReason);
        const QPoint at = downloadListPosition(pos(), m_downloadButton->geometry());
        emit sigShowdownloadprogressWidget(at.x(), at.y());
    });
    connect(m_notificationButton, &QPushButton::clicked, this, [this] {
        m_notificationButton->setFocus(Qt::OtherFocusReason);
        emit sigShowNotificationWidget();
    });
    connect(m_portalButton, &QPushButton::clicked, this, [this] {
        Utilities::openWebUrl(CustomSoftwareInfoFetcher::buildOrlendaHomeUrl(OVCoreConfiguration::getSoftwareUUID()));
        emit sigPortalOpened();
    });
}

OVDownloadButton *OVToolbarRightWidget::downloadButton() const
{
    return m_downloadButton;
}

OVNotificationButton *OVToolbarRightWidget::notificationButton() const
{
    return m_notificationButton;
}

QPushButton *OVToolbarRightWidget::portalButton() const
{
    return m_portalButton;
}

OVUserButton *OVToolbarRightWidget::addUserButton(QPointer<OVUser> user)
{
    if (m_userButton)
        return m_userButton;
    m_userButton = new OVUserButton(user, this);
    m_userButton->setFixedSize(32, 32);
    m_userButton->setToolTip(LanguageUtilities::instance()->getTranslation("Account", "账户"));
    m_row->insertWidget(m_row->indexOf(m_portalButton) + 1, m_userButton);
    return m_userButton;
}

OVUserButton *OVToolbarRightWidget::userButton() const
{
    return m_userButton;
}

void OVToolbarRightWidget::onGetUserToken(QPointer<QWebSocket> socket, const QString &token)
{
    if (m_userButton)
        m_userButton->setToken(socket, token);
}

QPoint OVToolbarRightWidget::downloadListPosition(QPoint toolbarPosition, const QRect &buttonGeometry)
{
    return {toolbarPosition.x() + buttonGeometry.x() + buttonGeometry.width() / 2,
            toolbarPosition.y() + buttonGeometry.y() + buttonGeometry.height()};
}

void OVToolbarRightWidget::updateNotificationButtonState(bool unread)
{
    m_notificationButton->updateNotificationButtonState(unread);
}

// A notice in the cache lights the marker; a missing or unreadable file leaves the button as made.
void OVToolbarRightWidget::readUnreadState()
{
    const NotificationCache::Content cache = NotificationCache().read();
    if (cache.state == NotificationCache::State::Read || cache.state == NotificationCache::State::Unparsable)
        m_notificationButton->updateNotificationButtonState(!cache.notifications.isEmpty());
}

void OVToolbarRightWidget::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    QWidget::mousePressEvent(event);
}

void OVToolbarRightWidget::paintEvent(QPaintEvent *event)
{
    ToolbarStyle::paint(this);
    QWidget::paintEvent(event);
}
