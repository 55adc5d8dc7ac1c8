#pragma once

#include <QList>

class KeyData;
class KeyPlacement;
class KeyTitles;
class OVActionCanvasLabel;
class QByteArray;
class QString;

// The key's events to its plugin (appearance, titles, inspector) and the plugin's commands, removal and return.
class KeyPluginEvents
{
public:
    KeyPluginEvents(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyTitles &titles);

    // The private-plugin signal, willAppear, titleParametersDidChange and both item events.
    void announceAppearance();
    // The multi-action, caching, list and user-title flags and the states' titles from the plugin's
    // action description.
    void refreshPluginFlags();

    void willAppear();
    void willDisappear();
    void deleteAction();
    void titleParametersDidChange();
    // The item events go to every item with a "UUID", or to those named in the list on multi-actions.
    void willAppearItems(const QList<QString> &uuids);
    void willDisappearItems(const QList<QString> &uuids);
    void titleParametersDidChangeItems(const QList<QString> &uuids);
    void propertyInspectorDidAppear();
    void propertyInspectorDidDisappear();
    void sendToPlugin(const QString &message);
    void sendToPropertyInspector(const QString &message);
    // The plugin's command to the key's device, when the device is open.
    void sendToDevice(const QString &text);
    void sendToDevice(const QByteArray &bytes);
    // The plugin went away or came back: its events (when notify), its folder and flags, the pictures.
    void pluginRemoved(bool removed, bool notify);

private:
    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    KeyPlacement &m_placement;
    KeyTitles &m_titles;
};
