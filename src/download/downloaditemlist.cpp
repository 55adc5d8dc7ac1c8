#include "downloaditemlist.h"

#include "panelparts.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

DownloadItemList::DownloadItemList(QWidget *parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
}

DownloadItemList::Row &DownloadItemList::row(const QString &key)
{
    auto found = m_items.find(key);
    if (found != m_items.end())
        return *found;
    Row row;
    row.widget = new QWidget(this);
    row.widget->setObjectName(QStringLiteral("downloadRow"));
    row.widget->setAttribute(Qt::WA_StyledBackground);
    row.title = PanelParts::plainLabel(QString(), QStringLiteral("color: rgb(255, 255, 255); font-weight: bold;"), row.widget);
    row.detail = PanelParts::plainLabel(QString(), QStringLiteral("color: rgb(160, 160, 160);"), row.widget);
    row.bar = new QProgressBar(row.widget);
    row.bar->setRange(0, 100);
    row.bar->setTextVisible(false);
    row.bar->setFixedHeight(6);
    row.bar->setStyleSheet(QStringLiteral("QProgressBar { background-color: rgb(71, 71, 71); border: none; border-radius: 3px; }"
                                          "QProgressBar::chunk { background-color: rgb(0, 120, 255); border-radius: 3px; }"));
    row.percent = PanelParts::plainLabel(QString(), QStringLiteral("color: rgb(200, 200, 200);"), row.widget);
    row.percent->setText(QStringLiteral("0 %"));
    row.cancel = new QPushButton(PanelParts::translation("Cancel", "取消"), row.widget);
    row.cancel->setObjectName(QStringLiteral("cancelDownload"));
    row.clear = new QPushButton(PanelParts::translation("ClearDownload", "清除"), row.widget);
    row.clear->setObjectName(QStringLiteral("clearDownload"));
    row.clear->hide();
    auto *grid = new QGridLayout(row.widget);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    grid->addWidget(row.title, 0, 0);
    grid->addWidget(row.percent, 0, 1, Qt::AlignRight);
    grid->addWidget(row.detail, 1, 0, 1, 2);
    grid->addWidget(row.bar, 2, 0, 1, 2);
    grid->addWidget(row.cancel, 0, 2, 3, 1, Qt::AlignVCenter);
    grid->addWidget(row.clear, 0, 3, 3, 1, Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
    row.title->setText(key);
    m_rows->addWidget(row.widget);
    connect(row.cancel, &QPushButton::clicked, this, [this, key] {
        const QString title = m_items.value(key).title ? m_items.value(key).title->text() : QString();
        removeRow(key);
        emit sigCancelDownload(key, title);
    });
    connect(row.clear, &QPushButton::clicked, this, [this, key] { removeRow(key); });
    m_order.append(key);
    auto inserted = m_items.insert(key, row);
    emit sigCountChanged(count());
    return *inserted;
}

void DownloadItemList::addDownloadItem(const QString &key, const QString &title, const QString &detail)
{
    Row &item = row(key);
    item.title->setText(title.isEmpty() ? key : title);
    item.detail->setText(detail);
    item.detail->setVisible(!detail.isEmpty());
}

void DownloadItemList::updateDownloadProgress(const QString &key, int received, int total)
{
    Row &item = row(key);
    item.amount = {received, total};
    const int percent = DownloadProgress::percent(item.amount);
    item.bar->setValue(percent);
    item.percent->setText(QStringLiteral("%1 %").arg(percent));
    const bool done = total > 0 && received >= total;
    item.cancel->setVisible(!done);
}

void DownloadItemList::endDownloadItem(const QString &key, const QString &text, bool failed)
{
    const auto found = m_items.find(key);
    if (found == m_items.end())
        return;
    Row &item = *found;
    item.detail->setText(text);
    item.detail->setStyleSheet(failed ? QStringLiteral("color: rgb(255, 120, 100);") : QStringLiteral("color: rgb(160, 160, 160);"));
    item.detail->setVisible(!text.isEmpty());
    // A failed download's bar and percent would only say how far it came.
    item.bar->setVisible(!failed);
    item.percent->setVisible(!failed);
    item.cancel->hide();
    item.clear->show();
}

void DownloadItemList::removeRow(const QString &key)
{
    const Row row = m_items.take(key);
    m_order.removeAll(key);
    if (row.widget) {
        row.widget->hide();
        row.widget->deleteLater();
    }
    emit sigCountChanged(count());
}

QStringList DownloadItemList::keys() const
{
    return m_order;
}

QString DownloadItemList::percentText(const QString &key) const
{
    const auto found = m_items.constFind(key);
    return found == m_items.constEnd() ? QString() : found->percent->text();
}

QString DownloadItemList::detailText(const QString &key) const
{
    const auto found = m_items.constFind(key);
    return found == m_items.constEnd() ? QString() : found->detail->text();
}

int DownloadItemList::count() const
{
    return int(m_items.size());
}
