#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class MultiActionInspectorLink;
struct ActionData;
struct PluginData;
class OVActionCanvasLabel;
class OVMultiActionConfigWidget;

// Opens the editor for a double-clicked multi-action key in the canvas's place: the inspector in
// its multi-action mode (the cycle field only for a carousel, whose stepping stops), the editor
// titled and bound to the key; and closes it again: the previewed carousel steps on, a knob's key
// gets its own controller back, the inspector shows the key's own settings.
class MultiActionOpener : public QObject
{
    Q_OBJECT
public:
    // hideCanvas and showCanvas swap the canvas; narrowLibrary(key) narrows the action library to
    // the key's kind, narrowLibrary(nullptr) widens it again.
    MultiActionOpener(OVMultiActionConfigWidget *editor, std::function<void(bool)> showCanvas,
                      std::function<void(OVActionCanvasLabel *)> narrowLibrary, QObject *parent);

    // The inspector, once there is one; null leaves the inspector steps out.
    void setInspector(MultiActionInspectorLink *inspector);
    void open(int kind, OVActionCanvasLabel *key);
    void close();
    // An action dropped onto a routine key on the canvas joins its items at the end.
    void addToRoutine(OVActionCanvasLabel *key, PluginData &plugin, ActionData &action, QPoint point);

private:
    QPointer<OVMultiActionConfigWidget> m_editor;
    std::function<void(bool)> m_showCanvas;
    std::function<void(OVActionCanvasLabel *)> m_narrowLibrary;
    MultiActionInspectorLink *m_inspector = nullptr;
};
