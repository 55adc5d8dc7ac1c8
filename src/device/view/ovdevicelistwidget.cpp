#include "ovdevicelistwidget.h"

#include "ovdeviceconnectlabel.h"
#include "ovdeviceconnectlistwidget.h"

#include <QGridLayout>
#include <QPainter>
#include <QStyleOption>

OVDeviceListWidget::OVDeviceListWidget(QWidget *parent, OVDeviceConnectListWidget *owner)
    : QWidget(parent)
    , m_owner(owner)
    , m_grid(new QGridLayout(this))
{
}

void OVDeviceListWidget::appendDevice(OVDevice *device)
{
    m_devices.append(device);
    auto *entry = new OVDeviceConnectLabel(device, this);
    connect(entry, &QPushButton::clicked, this, &OVDeviceListWidget::onclickedBtn);
    entry->setFixedSize(140, 24);
    entry->setFont(QFont(QStringLiteral("微软雅黑"), 6));
    m_entries.append(entry);
    entry->refreshDisplayName();
    entry->setSelectedStyle(false);
    if (m_selectedCount < maxSelected) {
        entry->setSelectedStyle(true);
        ++m_selectedCount;
    }
    showDeviceListWidget();
}

void OVDeviceListWidget::removeDevice(OVDevice *device)
{
    m_devices.removeOne(device);
    for (OVDeviceConnectLabel *entry : std::as_const(m_entries)) {
        if (entry->getCurrDevice() != device)
            continue;
        m_entries.removeOne(entry);
        if (entry->isSelected())
            --m_selectedCount;
        entry->deleteLater();
        break;
    }
    showDeviceListWidget();
}

void OVDeviceListWidget::showDeviceListWidget()
{
    if (m_entries.isEmpty()) {
        setFixedHeight(height());
        return;
    }
    for (int i = 0; i < m_entries.size(); ++i)
        m_grid->addWidget(m_entries.at(i), i / m_columns, i % m_columns);
    const int rows = int(m_entries.size() - 1) / m_columns + 1;
    setFixedHeight(rows * (m_entries.last()->height() + 10) + 20);
}

QList<OVDeviceConnectLabel *> OVDeviceListWidget::entries() const { return m_entries; }

void OVDeviceListWidget::onclickedBtn()
{
    auto *entry = qobject_cast<OVDeviceConnectLabel *>(sender());
    if (!entry)
        return;
    if (entry->isSelected()) {
        entry->setSelectedStyle(false);
        m_selectedCount = qMax(0, m_selectedCount - 1);
        m_owner->removedeviceLabelList(entry);
    } else if (m_selectedCount < maxSelected) {
        entry->setSelectedStyle(true);
        ++m_selectedCount;
        m_owner->appenddeviceLabelList(entry);
    }
}

void OVDeviceListWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (underMouse())
        return;
    hide();
    m_owner->setConnectListStyle();
}

void OVDeviceListWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
