#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class MultiActionInspectorLink;
class MultiActionOpener;
class OVActionCanvasLabel;
class OVActionCanvasWidget;
class OVActionTouchBarWidget;
class OVLightKnoLabel;
class OVMultiActionConfigWidget;
class OVPropertyInspectorWidget;
class OVSetting;
class QWidget;

// Creates the property inspector under the canvas and wires it to every key the canvas makes: a
// clicked key shows its inspector, an empty key the add-action tip, a released one the select tip.
class InspectorWiring : public QObject
{
    Q_OBJECT
public:
    // The panel is made in panelParent, the widget whose layout holds it.
    InspectorWiring(QWidget *window, OVActionCanvasWidget *canvas, QWidget *deviceProfilePanel, QWidget *panelParent);
    ~InspectorWiring() override;

    OVPropertyInspectorWidget *panel() const { return m_panel; }
    // The shown device changed: no key of the old one stays in the panel.
    void onCurrentDeviceChanged();
    // The multi-action editor and the panel follow each other: the selected item's form, its title
    // and delays, a deleted item, the panel's multi-action mode while the editor is open.
    void linkMultiActionEditor(OVMultiActionConfigWidget *editor, MultiActionOpener *opener);
    // The key picture's screen capture takes its shape options from the settings window's
    // Screenshot boxes.
    void linkSettingWindow(OVSetting *setting);

private:
    void connectKeys(const QList<OVActionCanvasLabel *> &keys);
    // A clicked swatch shows its light settings.
    void connectLightKnobs(const QList<OVLightKnoLabel *> &knobs);
    // A touch strip's clicked item shows its inspector, its Setting entry the item style form, and a
    // strip about to drop its items the add-action tip; nothing for a view without a strip.
    void onConnectTouchbarWidgetSignal(OVActionTouchBarWidget *strip);

    OVPropertyInspectorWidget *m_panel = nullptr;
    std::unique_ptr<MultiActionInspectorLink> m_multiActionLink;
};
