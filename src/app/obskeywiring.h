#pragma once

#include <QList>
#include <QObject>

class OBSConnection;
class OVActionCanvasLabel;
class OVActionCanvasWidget;
class OVPropertyInspectorWidget;

// Runs the OBS keys of the canvas: their appear, disappear and key-down relays reach the OBS
// connection, and the states and settings it gives back reach the keys. The panel shows the
// connection's form for OBS keys.
class OBSKeyWiring : public QObject
{
    Q_OBJECT
public:
    OBSKeyWiring(OVActionCanvasWidget *canvas, OVPropertyInspectorWidget *panel, QObject *parent);

    OBSConnection *connection() const { return m_connection; }

private:
    void connectKeys(const QList<OVActionCanvasLabel *> &keys);

    OBSConnection *m_connection;
};
