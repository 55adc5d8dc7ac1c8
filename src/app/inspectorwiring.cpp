#include "inspectorwiring.h"

#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovpropertyinspectorwidget.h"

namespace {
constexpr int panelHeight = 288;
constexpr int panelMinimumWidth = 540;
}

InspectorWiring::InspectorWiring(QWidget *window, OVActionCanvasWidget *canvas, QWidget *deviceProfilePanel)
    : QObject(window)
    , m_panel(new OVPropertyInspectorWidget(window))
{
    m_panel->setOVDeviceProfileManageWidget(deviceProfilePanel);
    m_panel->setFixedHeight(panelHeight);
    m_panel->setMinimumWidth(panelMinimumWidth);
    connect(canvas, &OVActionCanvasWidget::sigConnectActionCanvasLabelSignal, this, &InspectorWiring::connectKeys);
    connect(m_panel, &OVPropertyInspectorWidget::sigAdjustAudioPlayVolume, canvas, &OVActionCanvasWidget::adjustAudioPlayVolume);
    connectKeys(canvas->getAllActionCanvasLabel());
}

void InspectorWiring::onCurrentDeviceChanged()
{
    m_panel->showSelectActionTipsWidget();
}

void InspectorWiring::connectKeys(const QList<OVActionCanvasLabel *> &keys)
{
    using K = OVActionCanvasLabel;
    using P = OVPropertyInspectorWidget;
    for (K *key : keys) {
        connect(key, &K::sigShowActionPropertyInspectorWidget, m_panel, &P::showActionPropertyInspectorWidget,
                Qt::UniqueConnection);
        connect(key, &K::sigShowSelectActionTipsWidget, m_panel, &P::showSelectActionTipsWidget, Qt::UniqueConnection);
        connect(key, &K::sigShowAddActionTipsWidget, m_panel, &P::showAddActionTipsWidget, Qt::UniqueConnection);
    }
}
