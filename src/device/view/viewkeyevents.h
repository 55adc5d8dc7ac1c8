#pragma once

#include <QList>
#include <QString>

class OVActionCanvasLabel;
class OVDeviceDisplayWidget;
class ViewKeys;

// Tells the plugins about many of the view's keys at once (appear, disappear, their inspector) and gives the keys their plugins' tooltips.
class ViewKeyEvents
{
public:
    ViewKeyEvents(OVDeviceDisplayWidget &view, ViewKeys &keys);

    // Appearance of the actions of a registering plugin (uuids), the rest of every key's multi-action items.
    void willAppear(const QList<QString> &uuids);
    // The view's own keys leave the device.
    void willDisappear();
    // The keys given leave; while the view has its touch strip, its own keys and the strip's items instead.
    void willDisappearLabels(const QList<OVActionCanvasLabel *> &keys);
    // The inspector of the first key with that inspector context.
    void inspectorDidAppear(const QString &context);
    void inspectorDidDisappear(const QString &context);

    // The "Tooltip" of the action in a translation file, empty when the file or the entry is missing.
    static QString findTooltip(const QString &filePath, const QString &actionUUID);
    // Every key's tooltip from its plugin's translation file.
    void updateTooltips();

private:
    void keysDisappear(const QList<OVActionCanvasLabel *> &keys) const;
    OVActionCanvasLabel *keyWithInspector(const QString &context) const;

    OVDeviceDisplayWidget &m_view;
    ViewKeys &m_keys;
};
