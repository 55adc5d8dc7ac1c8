#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class OVActionCanvasLabel;
class OVActionCanvasWidget;
class OVPropertyInspectorWidget;
class QWidget;

// Creates the property inspector under the canvas and wires it to every key the canvas makes: a
// clicked key shows its inspector, an empty key the add-action tip, a released one the select tip.
class InspectorWiring : public QObject
{
    Q_OBJECT
public:
    InspectorWiring(QWidget *window, OVActionCanvasWidget *canvas, QWidget *deviceProfilePanel);

    OVPropertyInspectorWidget *panel() const { return m_panel; }
    // The shown device changed: no key of the old one stays in the panel.
    void onCurrentDeviceChanged();

private:
    void connectKeys(const QList<OVActionCanvasLabel *> &keys);

    OVPropertyInspectorWidget *m_panel = nullptr;
};
