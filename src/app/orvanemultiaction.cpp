// The multi-action editor windows: the editor in the canvas's place, one opener per kind.
#include "orvane.h"

#include "actionlibrarywiring.h"
#include "multiactionkind.h"
#include "multiactionopener.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontreewidget.h"
#include "ovdeviceconnectlistwidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovmultiactionconfigwidget.h"

#include <QBoxLayout>

void Orvane::createMultiActionEditor(QBoxLayout *centre)
{
    m_multiActionEditor = new OVMultiActionConfigWidget(m_canvas->parentWidget());
    m_multiActionEditor->hide();
    centre->addWidget(m_multiActionEditor, 1);
    m_multiActionOpener = new MultiActionOpener(
        m_multiActionEditor, [this](bool shown) { m_canvas->setVisible(shown); },
        [this](OVActionCanvasLabel *key) {
            if (!m_actionLibrary)
                return;
            if (key)
                m_actionLibrary->library()->onMulticationsSetup(key);
            else
                m_actionLibrary->library()->onNormalSetup();
        },
        this);
    connect(m_multiActionEditor, &OVMultiActionConfigWidget::sigMultiActionConfigCompleted, this,
            &Orvane::showActionCanvasWidget);
    connect(m_canvas, &OVActionCanvasWidget::sigConnectActionCanvasLabelSignal, this, &Orvane::connectMultiActionKeys);
    connectMultiActionKeys(m_canvas->findChildren<OVActionCanvasLabel *>());
}

void Orvane::connectMultiActionKeys(const QList<OVActionCanvasLabel *> &keys)
{
    using K = OVActionCanvasLabel;
    for (K *key : keys) {
        connect(key, &K::doubleClickedMultiAction, this, &Orvane::showMultiActionConfigWidget, Qt::UniqueConnection);
        connect(key, &K::doubleClickedKnobOperatingGroupAction, this, &Orvane::showKnobOperatingGroupActionConfigWidget,
                Qt::UniqueConnection);
        connect(key, &K::sigDoubleClickedMultiActionLunBo, this, &Orvane::showMultiActionConfigWidgetLunBo,
                Qt::UniqueConnection);
        connect(key, &K::sigDoubleClickedMultiActionToggle, this, &Orvane::showMultiActionConfigWidgetToggle,
                Qt::UniqueConnection);
        connect(key, &K::sigDoubleClickedMultiActionWheel, this, &Orvane::showMultiActionConfigWidgetnWheel,
                Qt::UniqueConnection);
        connect(key, &K::sigDoubleClickedMultiActionTrigger, this, &Orvane::showMultiActionConfigWidgetTrigger,
                Qt::UniqueConnection);
        connect(key, &K::sigAddMultiActionItem, m_multiActionOpener, &MultiActionOpener::addToRoutine,
                Qt::UniqueConnection);
    }
}

void Orvane::showMultiActionConfigWidget(OVActionCanvasLabel *key)
{
    m_multiActionOpener->open(MultiActionKind::Routine, key);
}

void Orvane::showKnobOperatingGroupActionConfigWidget(OVActionCanvasLabel *key)
{
    m_multiActionOpener->open(MultiActionKind::KnobOperationGroup, key);
}

void Orvane::showMultiActionConfigWidgetLunBo(OVActionCanvasLabel *key)
{
    m_multiActionOpener->open(MultiActionKind::Carousel, key);
}

void Orvane::showMultiActionConfigWidgetToggle(OVActionCanvasLabel *key)
{
    m_multiActionOpener->open(MultiActionKind::Toggle, key);
}

void Orvane::showMultiActionConfigWidgetnWheel(OVActionCanvasLabel *key)
{
    m_multiActionOpener->open(MultiActionKind::ActionWheel, key);
}

void Orvane::showMultiActionConfigWidgetTrigger(OVActionCanvasLabel *key)
{
    m_multiActionOpener->open(MultiActionKind::ActionTrigger, key);
}

void Orvane::showActionCanvasWidget()
{
    m_multiActionOpener->close();
}

const QList<QPointer<OVDevice>> &Orvane::getDeviceconnectlist() const
{
    static const QList<QPointer<OVDevice>> none;
    return m_deviceList ? m_deviceList->getDeviceconnectlist() : none;
}
