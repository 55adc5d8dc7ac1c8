/*
 * Reports the key's life to its plugin, property inspector and device through m_pluginEvents. The
 * calls without a list concern the key itself, while the MultiActionItems forms name the items
 * concerned by their identifiers. Messages are passed on unchanged, so their format is a matter
 * between the caller and that part.
 */
#include "ovactioncanvaslabel.h"

#include "keypluginevents.h"

void OVActionCanvasLabel::announceAppearance() { m_pluginEvents->announceAppearance(); }
void OVActionCanvasLabel::refreshPluginFlags() { m_pluginEvents->refreshPluginFlags(); }
void OVActionCanvasLabel::willAppear() { m_pluginEvents->willAppear(); }
void OVActionCanvasLabel::willDisappear() { m_pluginEvents->willDisappear(); }
void OVActionCanvasLabel::pluginDeleteAction() { m_pluginEvents->deleteAction(); }
void OVActionCanvasLabel::titleParametersDidChange() { m_pluginEvents->titleParametersDidChange(); }

// Reports the listed items only; the key's own appearance needs willAppear.
void OVActionCanvasLabel::willAppearMultiActionItems(const QList<QString> &uuids)
{
    m_pluginEvents->willAppearItems(uuids);
}

void OVActionCanvasLabel::willDisappearMultiActionItems(const QList<QString> &uuids)
{
    m_pluginEvents->willDisappearItems(uuids);
}

void OVActionCanvasLabel::titleParametersDidChangeMultiActionItems(const QList<QString> &uuids)
{
    m_pluginEvents->titleParametersDidChangeItems(uuids);
}

void OVActionCanvasLabel::propertyInspectorDidAppear() { m_pluginEvents->propertyInspectorDidAppear(); }
void OVActionCanvasLabel::propertyInspectorDidDisappear() { m_pluginEvents->propertyInspectorDidDisappear(); }
void OVActionCanvasLabel::sendToPlugin(const QString &message) { m_pluginEvents->sendToPlugin(message); }

void OVActionCanvasLabel::sendToPropertyInspector(const QString &message)
{
    m_pluginEvents->sendToPropertyInspector(message);
}

void OVActionCanvasLabel::sendToDevice(const QString &text) { m_pluginEvents->sendToDevice(text); }
// The argument's type picks the overload: a QString goes on as text, a QByteArray as raw bytes,
// with no conversion between them here.
void OVActionCanvasLabel::sendToDevice(const QByteArray &bytes) { m_pluginEvents->sendToDevice(bytes); }

void OVActionCanvasLabel::thePluginHaveBeenRemoved(bool removed, bool notify)
{
    m_pluginEvents->pluginRemoved(removed, notify);
}
