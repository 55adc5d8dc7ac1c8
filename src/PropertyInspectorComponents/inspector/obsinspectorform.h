#pragma once

#include "inspectorform.h"

#include <QPointer>

class OBSPropertyInspector;

// The panel's place for the OBS keys' form: shows the selected OBS key in it (and the connection
// window while no server was ever connected) and stores the choices made there on the key.
class OBSInspectorForm : public InspectorForm
{
    Q_OBJECT
public:
    OBSInspectorForm(InspectorFormHost *host, QWidget *parent);

    // The form of the program's one OBS connection; until it is given, OBS keys show nothing here.
    void setInspector(OBSPropertyInspector *inspector);
    void fill(OVActionCanvasLabel *key) override;

private:
    void storeChoice(const QString &context, const QJsonObject &settings);

    QPointer<OBSPropertyInspector> m_inspector;
    QString m_context;
};
