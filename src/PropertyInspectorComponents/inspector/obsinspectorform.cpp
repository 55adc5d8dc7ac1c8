#include "obsinspectorform.h"

#include "actiondata.h"
#include "obspropertyinspector.h"
#include "ovactioncanvaslabel.h"

#include <QLayout>

OBSInspectorForm::OBSInspectorForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
{
    setObjectName(QStringLiteral("obsForm"));
}

void OBSInspectorForm::setInspector(OBSPropertyInspector *inspector)
{
    m_inspector = inspector;
    layout()->addWidget(inspector);
    connect(inspector, &OBSPropertyInspector::sigSetSettings, this, &OBSInspectorForm::storeChoice);
}

void OBSInspectorForm::fill(OVActionCanvasLabel *key)
{
    if (!m_inspector)
        return;
    const bool item = key->multiActionItemIndex != -1;
    const QString uuid = item ? key->getMultiActionItemData(key->multiActionItemIndex).value("UUID").toString()
                              : key->getActionUUID();
    m_context = item ? ActionData::contextOf(actionIDOf(key)) : key->getContext();
    m_inspector->updatePropertyInspectorDisplay(uuid, m_context, key->getSettings(-2));
    if (!m_inspector->alreadySetServerInfo())
        m_inspector->showConnectInformation();
}

void OBSInspectorForm::storeChoice(const QString &context, const QJsonObject &settings)
{
    // A choice belongs to the key shown; the panel may have moved on since.
    if (context == m_context)
        writeSettings(settings);
}
