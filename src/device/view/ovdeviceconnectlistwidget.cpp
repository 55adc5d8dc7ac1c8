/*
 * Keeps the list of connected devices and shows them both as a short row of buttons and in a
 * drop-down below it. The two places hold separate label objects for the same device, so entries
 * are matched by device pointer or by model and serial number. Changes to the row end in
 * showLabel, which rebuilds the layout. A click moves the highlight and then emits the choice, and
 * toggling the drop-down restyles both widgets.
 */
#include "ovdeviceconnectlistwidget.h"

#include "languageutilities.h"
#include "ovdevice.h"
#include "ovdeviceconnectlabel.h"
#include "ovdevicelistwidget.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QStyleOption>

OVDeviceConnectListWidget::OVDeviceConnectListWidget(QWidget *parent)
    : QWidget(parent)
    , m_arrow(new QPushButton(this))
    , m_layout(new QHBoxLayout(this))
{
    m_arrow->setFixedSize(24, 24);
    m_arrow->setStyleSheet("QPushButton { border: 2px solid #474747 ;  } ");
    m_arrow->setIcon(QIcon(":/images/arrow_down_icon.png"));
    m_arrow->setFocusPolicy(Qt::NoFocus);
    m_arrow->setToolTip(LanguageUtilities::instance()->getTranslation("SelectMoreConnectedDevices",
                                                                      QStringLiteral("选择更多已连接设备")));
    connect(m_arrow, &QPushButton::clicked, this, &OVDeviceConnectListWidget::toggleFloatingWindow);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->addStretch(1);
    m_layout->addWidget(m_arrow);
    m_dropDown = new OVDeviceListWidget(parent, this);
    m_dropDown->setFixedSize(500, 100);
    // The explicit hide keeps the drop-down closed when the parent is shown; setConnectListStyle
    // below reads this state.
    m_dropDown->hide();
    // Three entries of 140, the arrow's 24 and the side margins of 4 take 448 of the 500 pixels,
    // leaving 52 for spacing.
    setFixedSize(500, 50);
    setConnectListStyle();
}

// The guarded pointer reads null if the shared parent has already destroyed the drop-down, and the
// delete then does nothing.
OVDeviceConnectListWidget::~OVDeviceConnectListWidget() { delete m_dropDown; }

// Leaves the limit and the text to its callers: they compare with maxShown first, then call
// refreshDisplayName and showLabel, without which the entry would be blank and unplaced.
OVDeviceConnectLabel *OVDeviceConnectListWidget::addBarEntry(OVDevice *device)
{
    auto *entry = new OVDeviceConnectLabel(device, this);
    // The highlight moves before the choice goes out.
    connect(entry, &QPushButton::clicked, this, &OVDeviceConnectListWidget::onclickedBtn);
    connect(entry, &QPushButton::clicked, this,
            [this, entry] { emit sigSetCurrentDevice(entry->getBaseName(), entry->getSerialNumber()); });
    entry->setFixedSize(140, 40);
    entry->setSelectedStyle(false);
    m_entries.append(entry);
    return entry;
}

void OVDeviceConnectListWidget::appendDevice(OVDevice *device)
{
    for (const QPointer<OVDevice> &listed : std::as_const(m_devices)) {
        if (listed == device)
            return;
    }
    m_devices.append(device);
    m_dropDown->appendDevice(device);
    // The drop-down has taken the device by now in any case; with three entries in the bar, a
    // fourth device gets no button here.
    if (m_entries.size() < maxShown) {
        OVDeviceConnectLabel *entry = addBarEntry(device);
        entry->setFont(QFont(QStringLiteral("微软雅黑"), 8));
        entry->refreshDisplayName();
    }
    showLabel();
}

void OVDeviceConnectListWidget::removeDevice(OVDevice *device)
{
    for (int i = 0; i < m_devices.size(); ++i) {
        if (m_devices.at(i).data() == device) {
            m_devices.removeAt(i);
            break;
        }
    }
    m_dropDown->removeDevice(device);
    for (OVDeviceConnectLabel *entry : std::as_const(m_entries)) {
        if (entry->getCurrDevice() == device) {
            m_entries.removeOne(entry);
            // Deletion waits for the event loop, so a button whose own click led here is not
            // destroyed while its signal is still running. The freed place is not refilled by this
            // method.
            entry->deleteLater();
            break;
        }
    }
    showLabel();
}

const QList<QPointer<OVDevice>> &OVDeviceConnectListWidget::getDeviceconnectlist() const { return m_devices; }

void OVDeviceConnectListWidget::updateCurrentDeviceStyle(const QString &text)
{
    for (OVDeviceConnectLabel *entry : std::as_const(m_entries))
        entry->setSelectedStyle(entry->getBaseName() == text);
}

// The bar and the drop-down each have their own label for a device, so a rename must reach both
// lists.
void OVDeviceConnectListWidget::refreshDeviceDisplayName(const QString &modelIdentifier, const QString &serialNumber)
{
    for (OVDeviceConnectLabel *entry : m_entries + m_dropDown->entries()) {
        if (entry->getModelIdentifier() == modelIdentifier && entry->getSerialNumber() == serialNumber)
            entry->refreshDisplayName();
    }
}

void OVDeviceConnectListWidget::showLabel()
{
    // Deleting a layout item frees only the item, not its widget: the entries and the arrow remain
    // children of the bar and can be placed again.
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    // One entry per model and serial number is placed; a second one stays hidden.
    QHash<QString, QString> placed;
    for (OVDeviceConnectLabel *entry : std::as_const(m_entries)) {
        const auto seen = placed.constFind(entry->getModelIdentifier());
        if (seen != placed.constEnd() && *seen == entry->getSerialNumber()) {
            entry->hide();
            continue;
        }
        m_layout->addWidget(entry);
        entry->show();
        placed.insert(entry->getModelIdentifier(), entry->getSerialNumber());
    }
    // The loop above took out the stretch and the arrow as well. Adding them last keeps the
    // entries on the left and the arrow at the right edge.
    m_layout->addStretch(1);
    m_layout->addWidget(m_arrow);
}

// Builds a new button for the same device instead of moving the drop-down's label. When the bar is
// full, only the layout is rebuilt.
void OVDeviceConnectListWidget::appenddeviceLabelList(OVDeviceConnectLabel *entry)
{
    if (m_entries.size() < maxShown)
        addBarEntry(entry->getCurrDevice())->refreshDisplayName();
    showLabel();
}

void OVDeviceConnectListWidget::removedeviceLabelList(OVDeviceConnectLabel *entry)
{
    for (OVDeviceConnectLabel *shown : std::as_const(m_entries)) {
        // The label passed in belongs to the drop-down, so the bar's counterpart is found through
        // the device. The device stays in m_devices, as it is still connected.
        if (shown->getCurrDevice() == entry->getCurrDevice()) {
            m_entries.removeOne(shown);
            shown->deleteLater();
            break;
        }
    }
    showLabel();
}

QList<OVDeviceConnectLabel *> OVDeviceConnectListWidget::barEntries() const { return m_entries; }
OVDeviceListWidget *OVDeviceConnectListWidget::dropDown() const { return m_dropDown; }

void OVDeviceConnectListWidget::toggleFloatingWindow()
{
    if (m_dropDown->isVisible()) {
        m_dropDown->hide();
    } else {
        // Both widgets share a parent, so the bar's coordinates apply directly: a bar at y 10 with
        // height 50 puts the drop-down at y 60.
        m_dropDown->move(x(), y() + height());
        m_dropDown->show();
        m_dropDown->raise();
        m_dropDown->setFocus(Qt::OtherFocusReason);
    }
    // Must follow the change of visibility, since the style is chosen from the drop-down's hidden
    // state.
    setConnectListStyle();
}

void OVDeviceConnectListWidget::onclickedBtn()
{
    // The sender is known only while a signal is being handled; on a direct call the cast gives
    // null and every entry is deselected.
    auto *clicked = qobject_cast<OVDeviceConnectLabel *>(sender());
    for (OVDeviceConnectLabel *entry : std::as_const(m_entries))
        entry->setSelectedStyle(entry == clicked);
}

void OVDeviceConnectListWidget::setConnectListStyle()
{
    if (m_dropDown->isHidden()) {
        // This sheet also reaches the child buttons, but an entry's own sheet from
        // setSelectedStyle takes precedence, so the highlight survives a restyle.
        setStyleSheet(" QWidget{ background-color :#2d2d2d ; /*border: 2px solid #8e8e8e; border-radius: 10px;*/} "
                      "QLabel {border: 1px solid white;}  QPushButton { border: 1px solid #3a3a3a; border-radius: "
                      "4px; color: #D3D3D3;    }");
        m_dropDown->setStyleSheet(" QWidget{ background-color :#2d2d2d ; border: 1px solid #8e8e8e;  border-radius: "
                                  "10px;  color: #D3D3D3;} QLabel {border: 1px solid white;}");
    } else {
        setStyleSheet(" QWidget{ background-color :#2d2d2d ; border-right: 2px solid #797979; /*border-radius: "
                      "10px;*/} QLabel {border: 1px solid white;}  QPushButton { border: 1px solid #3a3a3a; "
                      "border-radius: 4px; color: #D3D3D3;    }");
        m_dropDown->setStyleSheet(" QWidget{ background-color :#2d2d2d ; border-top: 1px solid #232323; "
                                  "border-bottom: 2px solid #797979;border-right: 2px solid #797979; "
                                  "/*border-radius:  10px 0; */border-bottom-right-radius: 5px; color: "
                                  "#D3D3D3;}QLabel {border: 1px solid white;}");
    }
}

void OVDeviceConnectListWidget::paintEvent(QPaintEvent *event)
{
    // A plain QWidget subclass does not paint its style-sheet background by itself; drawing
    // PE_Widget makes the sheets set above visible.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
