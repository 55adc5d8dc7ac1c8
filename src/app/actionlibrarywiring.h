#pragma once

#include "actionlibraryhost.h"

#include <QObject>
#include <QPointer>

class OVActionCanvasWidget;
class OVActionTreeWidget;
class OVSearchWidget;
class QWidget;

// Creates the action library beside the canvas (the search panel above the action tree), wires it
// to the canvas, the plugin host and the window, and serves as the library's host.
class ActionLibraryWiring : public QObject, public ActionLibraryHost
{
    Q_OBJECT
public:
    // The column is made in columnParent, the widget whose layout holds it.
    ActionLibraryWiring(QWidget *window, OVActionCanvasWidget *canvas, QWidget *columnParent);

    // The column holding the search panel and the tree, for the window's layout.
    QWidget *column() const { return m_column; }
    OVActionTreeWidget *library() const { return m_library; }
    // The selected device changed: its controller tabs and stored action visibility apply.
    void onCurrentDeviceChanged();

    OVActionCanvasWidget *actionCanvas() const override;
    // Rebuilds the action-state map, merges the device's stored states and applies them.
    void updateActionState() override;
    void displayAngleChanged() override;

private:
    void onControllerChanged(const QString &controller);

    QPointer<OVActionCanvasWidget> m_canvas;
    QWidget *m_column = nullptr;
    OVSearchWidget *m_search = nullptr;
    OVActionTreeWidget *m_library = nullptr;
};
