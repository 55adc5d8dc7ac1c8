#pragma once

#include <QObject>
#include <QPointer>

class MacroRecorder;
class OVActionCanvasWidget;
class OVDevice;
class OVSystemTrayIcon;
class QWidget;

// Opens the macro recorder from the tray's "Keyboard macros…" entry for the selected key of the
// current device, enabled while that device is open and stores macros.
class MacroRecorderWiring : public QObject
{
    Q_OBJECT
public:
    MacroRecorderWiring(OVSystemTrayIcon *tray, OVActionCanvasWidget *canvas, QWidget *window);

    // Whether devices of the model keep macros of their own.
    static bool storesMacros(const QString &model);
    // The current device when it is open and stores macros; null otherwise.
    OVDevice *macroDevice() const;
    // The device key index of the key last selected on the current device; 0 when none is.
    int selectedKeyIndex() const;

private:
    void updateEntry();
    void openRecorder();

    OVSystemTrayIcon *m_tray;
    OVActionCanvasWidget *m_canvas;
    QWidget *m_window;
    QPointer<MacroRecorder> m_recorder;
};
