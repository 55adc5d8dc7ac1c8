#include "captoolbar.h"

#include "ovdevice.h"
#include "ovfrostelcaptool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
CapToolbar::Maker &registered()
{
    // Made on first use, so a maker can be registered even while other source files' static
    // objects are still being set up.
    static CapToolbar::Maker maker;
    return maker;
}
}

void CapToolbar::setMaker(Maker maker) { registered() = std::move(maker); }

CapToolbar *CapToolbar::make(const QRect &geometry, const QRect &area, OVDevice *device, ovfrostelCapTool *tool)
{
    if (registered())
        return registered()(geometry, area, device, tool);
    return new CapToolbar(geometry, area, device, tool);
}

// The tool must not be null, since the last line of the constructor calls it.
CapToolbar::CapToolbar(const QRect &geometry, const QRect &area, OVDevice *device, ovfrostelCapTool *tool)
    : QWidget(tool, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_area(area)
    , m_device(device)
    , m_tool(tool)
    , m_widthLabel(new QLabel(QStringLiteral("W:  PX"), this))
    , m_heightLabel(new QLabel(QStringLiteral("H:  PX"), this))
{
    setObjectName(QStringLiteral("CapToolbar"));
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(geometry);
    setStyleSheet(QStringLiteral("QWidget#CapToolbarPanel { background-color: rgb(42, 42, 42); border-radius: 8px; }"
                                 "QLabel { color: white; font-size: 11px; }"
                                 "QPushButton { color: white; border: none; padding: 4px 10px; }"
                                 "QPushButton:hover { background-color: rgb(71, 71, 71); }"));
    // The window itself is translucent, so this inner panel paints the rounded dark background.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("CapToolbarPanel"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 4, 8, 4);
    auto *time = new QLabel(QStringLiteral("00:00"), panel);
    m_widthLabel->setParent(panel);
    m_heightLabel->setParent(panel);
    auto *close = new QPushButton(QStringLiteral("✕"), panel);
    close->setObjectName(QStringLiteral("closeBtn"));
    row->addWidget(time);
    row->addStretch();
    row->addWidget(m_widthLabel);
    row->addWidget(m_heightLabel);
    row->addStretch();
    row->addWidget(close);
    connect(close, &QPushButton::clicked, this, &CapToolbar::onCloseBtn);
    tool->onSetCanMov(true);
}

QLabel *CapToolbar::widthLabel() const { return m_widthLabel; }
QLabel *CapToolbar::heightLabel() const { return m_heightLabel; }
void CapToolbar::StopRecordThread() {}

void CapToolbar::onCloseBtn()
{
    // Virtual, so a derived toolbar can end its recording before the tool goes away.
    StopRecordThread();
    // m_tool is a QPointer, which turns null once the tool is deleted.
    if (m_tool) {
        m_tool->close();
        m_tool->deleteLater();
    }
}
