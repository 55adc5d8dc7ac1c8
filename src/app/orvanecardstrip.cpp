// The card strip of a keyboard view, wired to the inspector and the multi-action editors.
#include "orvane.h"

#include "inspectorwiring.h"
#include "ovactioncanvaslabel.h"
#include "ovpropertyinspectorwidget.h"
#include "tovrin75showwidget.h"

// Routes the strip's selection, settings and add-action signals to the inspector panel, and its
// three double clicks to the window's matching multi-action editors. Call it once for each widget,
// since a second call would deliver every signal twice. A null widget is ignored, but m_inspector
// must already exist.
void Orvane::onConnectTovrin75ShowWidgetSignal(Tovrin75ShowWidget *widget)
{
    if (!widget)
        return;
    using S = Tovrin75ShowWidget;
    using P = OVPropertyInspectorWidget;
    P *inspector = m_inspector->panel();
    connect(widget, &S::sigTouchbarCurrentItemChanged, inspector, &P::showActionPropertyInspectorWidget);
    connect(widget, &S::sigTouchbarSettingShow, inspector, &P::showTouchbarSettingWidget);
    connect(widget, &S::sigShowAddActionTipsWidget, inspector, &P::showAddActionTipsWidget);
    connect(widget, &S::doubleClickedMultiAction, this, &Orvane::showMultiActionConfigWidget);
    connect(widget, &S::sigDoubleClickedMultiActionLunBo, this, &Orvane::showMultiActionConfigWidgetLunBo);
    connect(widget, &S::sigDoubleClickedMultiActionToggle, this, &Orvane::showMultiActionConfigWidgetToggle);
}
