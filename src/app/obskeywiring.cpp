/*
 * Ties one shared OBS connection to the canvas and the property panel. Key events run from each
 * key to the connection's key actions, whose state and settings changes run back to the canvas.
 * Keys that exist at construction are connected at once, later ones when the canvas announces
 * them.
 */
#include "obskeywiring.h"

#include "obsconnection.h"
#include "obspropertyinspector.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovpropertyinspectorwidget.h"
#include "utilities.h"

OBSKeyWiring::OBSKeyWiring(OVActionCanvasWidget *canvas, OVPropertyInspectorWidget *panel, QObject *parent)
    : QObject(parent)
    , m_connection(new OBSConnection(Utilities::getOrvaneConfigPath() + "/DataCache.db", this))
{
    panel->setOBSPropertyInspector(new OBSPropertyInspector(m_connection));
    connect(m_connection->keyActions(), &OBSKeyActions::sigSetState, canvas, &OVActionCanvasWidget::onSetState);
    connect(m_connection->keyActions(), &OBSKeyActions::sigSetSettings, canvas,
            &OVActionCanvasWidget::onSetPrivatePluginActionSettings);
    connect(canvas, &OVActionCanvasWidget::sigConnectActionCanvasLabelSignal, this, &OBSKeyWiring::connectKeys);
    connectKeys(canvas->getAllActionCanvasLabel());
}

void OBSKeyWiring::connectKeys(const QList<OVActionCanvasLabel *> &keys)
{
    using K = OVActionCanvasLabel;
    OBSKeyActions *actions = m_connection->keyActions();
    for (K *key : keys) {
        // Unique connections let the same key be passed in repeatedly; without them one press
        // would reach the key actions twice. This works for member function slots, not for
        // lambdas.
        connect(key, &K::sigWillAppearForPrivatePluginAction, actions, &OBSKeyActions::willAppear, Qt::UniqueConnection);
        connect(key, &K::sigWillDisappearForPrivatePluginAction, actions, &OBSKeyActions::willDisappear,
                Qt::UniqueConnection);
        connect(key, &K::sigKeyDownForPrivatePluginAction, actions, &OBSKeyActions::keyDown, Qt::UniqueConnection);
        connect(key, &K::sigKeyUpForPrivatePluginAction, actions, &OBSKeyActions::keyUp, Qt::UniqueConnection);
    }
}
