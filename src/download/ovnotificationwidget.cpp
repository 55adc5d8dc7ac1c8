/*
 * Holds the notices in an array, oldest first, and builds the rows of the panel from it. A notice
 * comes in through loadingMessageNotification() and goes through dismissNotification(); both
 * change the array, then store it, refresh the rows and signal the unread state where it applies.
 * While the panel is hidden a refresh only sets m_rowsOutdated, and the next show does the
 * rebuilding. Downloads take a separate path, straight to the DownloadItemList above the notices.
 */
#include "ovnotificationwidget.h"

#include "downloaditemlist.h"
#include "downloadlog.h"
#include "outsideclickhide.h"
#include "panelparts.h"
#include "panelpictures.h"
#include "utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int panelWidth = 420;
constexpr int panelMinimumHeight = 240;
constexpr int toolbarHeight = 50;
constexpr int margin = 10;

using PanelParts::translation;

// A selectable, word-wrapped plain-text line of a notice.
QLabel *noticeLabel(const QString &text, const QString &style, QWidget *parent)
{
    QLabel *label = PanelParts::plainLabel(text, style, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

// A number is written without decimals or exponent, so 1700000000000 keeps all its digits; it is
// not turned into a date. A string is shown as it is, and a missing time or another type gives an
// empty text.
QString timeText(const QJsonValue &time)
{
    return time.isDouble() ? QString::number(time.toDouble(), 'f', 0) : time.toString();
}
}

// Only the notices of the read are used, not its state: a file that is missing or cannot be read
// starts the panel with an empty list.
OVNotificationWidget::OVNotificationWidget(QWidget *parent, const NotificationCache &cache)
    : QWidget(parent)
    , m_cache(cache)
    , m_notifications(cache.read().notifications)
{
    setObjectName(QStringLiteral("OVNotificationWidget"));
    PanelParts::applyPanelStyle(this);
    setMinimumSize(panelWidth, panelMinimumHeight);
    resize(panelWidth, panelMinimumHeight);

    m_heading = PanelParts::plainLabel(translation("Notifications", "通知"),
                                             QStringLiteral("color: rgb(255, 255, 255); font-weight: bold; font-size: 14px;"),
                                             this);
    m_downloads = new DownloadItemList(this);
    m_downloads->hide();
    connect(m_downloads, &DownloadItemList::sigCancelDownload, this, &OVNotificationWidget::sigCancelDownload);
    connect(m_downloads, &DownloadItemList::sigCountChanged, this, [this](int count) { m_downloads->setVisible(count > 0); });

    m_rowsWidget = new QWidget;
    m_rowsWidget->setObjectName(QStringLiteral("panelRows"));
    m_rows = new QVBoxLayout(m_rowsWidget);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_rowsWidget);

    m_empty = PanelParts::emptyState(PanelPictures::noNotifications(QSize(56, 56), devicePixelRatioF()),
                                     translation("NoNotifications", "暂无通知"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(m_heading);
    layout->addWidget(m_downloads);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_empty, 1);
    new OutsideClickHide(this);
    hide();
}

QJsonArray OVNotificationWidget::notifications() const
{
    return m_notifications;
}

DownloadItemList *OVNotificationWidget::downloadList() const
{
    return m_downloads;
}

QString OVNotificationWidget::openableLink(const QJsonObject &notification)
{
    // StrictMode makes a malformed address invalid instead of repairing it. A missing or
    // non-string "url" becomes an empty, and so invalid, URL.
    const QUrl url(notification.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url.toString();
}

void OVNotificationWidget::showNotificationWidget()
{
    // The rows must be current before updateLocation(), which takes the panel's height from their
    // layout.
    if (m_rowsOutdated)
        rebuildRows();
    if (parentWidget())
        updateLocation(parentWidget()->size());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void OVNotificationWidget::loadingMessageNotification(const QJsonObject &notification)
{
    const QJsonValue id = notification.value(QStringLiteral("id"));
    bool replaced = false;
    // A notice without "id" is always appended. Ids are compared as JSON values, so the number 7
    // and the string "7" are different notices.
    if (!id.isUndefined()) {
        for (int index = 0; index < m_notifications.size() && !replaced; ++index) {
            if (m_notifications.at(index).toObject().value(QStringLiteral("id")) == id) {
                // The replacement keeps the old place in the array, so an updated notice does not
                // move to the top of the panel.
                m_notifications.replace(index, notification);
                replaced = true;
            }
        }
    }
    if (!replaced)
        m_notifications.append(notification);
    // The oldest notices stand at the front. A loop also cuts down an array that was already over
    // the limit: 205 loaded and one appended means six removals.
    while (m_notifications.size() > NotificationCache::maximumNotices)
        m_notifications.removeFirst();
    store();
    refreshRows();
    emit sigClearUnreadMessageNotifications(true);
}

void OVNotificationWidget::dismissNotification(int index)
{
    if (index < 0 || index >= m_notifications.size())
        return;
    m_notifications.removeAt(index);
    store();
    refreshRows();
    // An index out of range has returned above, so this signal follows only a real removal.
    if (m_notifications.isEmpty())
        emit sigClearUnreadMessageNotifications(false);
}

void OVNotificationWidget::addDownloadItem(const QString &key, const QString &title, const QString &detail)
{
    m_downloads->addDownloadItem(key, title, detail);
}

void OVNotificationWidget::updateDownloadProgress(const QString &key, int received, int total)
{
    m_downloads->updateDownloadProgress(key, received, total);
}

void OVNotificationWidget::endDownloadItem(const QString &key, const QString &text, bool failed)
{
    m_downloads->endDownloadItem(key, text, failed);
}

void OVNotificationWidget::updateLocation(QSize size)
{
    // As high as its rows at the panel's width, within the window.
    const QMargins margins = layout()->contentsMargins();
    // With side margins of 12 the rows get 420 - 24 = 396; word-wrapped texts make their height
    // depend on this width.
    const int rowsWidth = panelWidth - margins.left() - margins.right();
    int wanted = margins.top() + margins.bottom() + m_rowsWidget->layout()->totalHeightForWidth(rowsWidth);
    for (const QWidget *part : {static_cast<QWidget *>(m_heading), static_cast<QWidget *>(m_downloads)}) {
        // isHidden() tells whether the part itself was hidden. isVisible() would be false for both
        // parts while the panel is still closed, which it is when showNotificationWidget()
        // measures it.
        if (!part->isHidden())
            wanted += part->sizeHint().height() + layout()->spacing();
    }
    // A window 800 high allows 800 - 50 - 10 = 740. The minimum is applied last, so it wins over
    // both the rows' height and this limit.
    const int height = std::max(panelMinimumHeight, std::min(wanted, size.height() - toolbarHeight - margin));
    resize(panelWidth, height);
    // A window 1000 wide puts the left edge at 570; below 430 it stays at 0.
    move(std::max(0, size.width() - panelWidth - margin), toolbarHeight);
}

void OVNotificationWidget::store()
{
    // A failed write is only logged; the notices in memory stay as they are and the next change
    // writes the whole array again.
    if (!m_cache.write(m_notifications))
        qCWarning(lcDownload) << "The notices shown could not be stored; they return as they were at the next start";
}

void OVNotificationWidget::showEvent(QShowEvent *event)
{
    // Covers a show that did not come through showNotificationWidget(); after that method the flag
    // is already cleared and nothing is built twice.
    if (m_rowsOutdated)
        rebuildRows();
    QWidget::showEvent(event);
}

void OVNotificationWidget::refreshRows()
{
    m_rowsOutdated = true;
    if (isVisible())
        rebuildRows();
}

void OVNotificationWidget::rebuildRows()
{
    m_rowsOutdated = false;
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            // The rebuild may run inside the clicked signal of a dismiss button in one of these
            // rows, so the row must outlive the handler. Hiding it takes it out of sight until the
            // event loop deletes it.
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, which is separate from its widget; the stretch at
        // the end is an item with no widget.
        delete item;
    }
    int shown = 0;
    // Running backwards puts the newest on top. An entry that is not an object gets no row but
    // still counts in index, so each row keeps its notice's true place in the array.
    for (int index = int(m_notifications.size()) - 1; index >= 0; --index) {
        if (!m_notifications.at(index).isObject())
            continue;
        m_rows->addWidget(noticeRow(m_notifications.at(index).toObject(), index));
        ++shown;
    }
    m_rows->addStretch();
    // Decided by the rows made, not by the array's size, so an array without a single object shows
    // the empty state.
    m_scroll->setVisible(shown > 0);
    m_empty->setVisible(shown == 0);
}

QWidget *OVNotificationWidget::noticeRow(const QJsonObject &notification, int index)
{
    auto *row = new QWidget(m_rowsWidget);
    row->setObjectName(QStringLiteral("noticeRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    auto *title = noticeLabel(notification.value(QStringLiteral("title")).toString(),
                             QStringLiteral("color: rgb(255, 255, 255); font-weight: bold;"), row);
    title->setObjectName(QStringLiteral("noticeTitle"));
    auto *content = noticeLabel(notification.value(QStringLiteral("content")).toString(),
                               QStringLiteral("color: rgb(220, 220, 220);"), row);
    content->setObjectName(QStringLiteral("noticeContent"));
    auto *time = noticeLabel(timeText(notification.value(QStringLiteral("time"))),
                            QStringLiteral("color: rgb(140, 140, 140); font-size: 11px;"), row);
    auto *dismiss = new QPushButton(QStringLiteral("×"), row);
    dismiss->setObjectName(QStringLiteral("dismissNotice"));
    dismiss->setToolTip(translation("Dismiss", "忽略"));
    dismiss->setFixedSize(24, 24);
    // The captured index holds because adding and dismissing both lead to a rebuild before the
    // rows can be used again.
    connect(dismiss, &QPushButton::clicked, this, [this, index] { dismissNotification(index); });

    auto *top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(dismiss, 0, Qt::AlignTop);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(time, 1);
    const QString link = openableLink(notification);
    if (!link.isEmpty()) {
        auto *open = new QPushButton(translation("OpenLink", "打开链接"), row);
        open->setObjectName(QStringLiteral("openNoticeLink"));
        open->setToolTip(link);
        // Opens the very string that was checked and is shown in the tooltip, not the raw "url" of
        // the notice.
        connect(open, &QPushButton::clicked, this, [link] { Utilities::openWebUrl(link); });
        bottom->addWidget(open);
    }
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(10, 8, 8, 8);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(content);
    layout->addLayout(bottom);
    // Hidden when empty, so the layout leaves neither a blank line nor its spacing.
    content->setVisible(!content->text().isEmpty());
    return row;
}
