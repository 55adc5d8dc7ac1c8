#pragma once

#include "inspectorform.h"

#include <QMap>

class MouseEventPluginWidget;
class QScrollArea;

// The mouse action's form: the mouse editor in a scroll area. Showing a key stores the defaults it
// lacks (event, button, press mode, modifier switch) and turns the pointer hook on for the capture
// button; the hook goes off when the form hides.
class MouseForm : public InspectorForm
{
    Q_OBJECT
public:
    MouseForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void mouseEventEventChanged(int eventIndex);
    void mouseEventCoordinateChanged(int xCoordinate, int yCoordinate);
    void mouseEventDestCoordinateChanged(int xCoordinate, int yCoordinate);
    void knobMouseEventChanged(int index);
    void modifierSettingChanged(const QMap<QString, bool> &map);
    void showEventPart(int eventIndex, int button);
    // The stored value of an integer setting, `absent` when the key has none.
    static int stored(OVActionCanvasLabel *key, const char *name, int absent);
    // A negative stored value becomes 0 on the key; the value the editor shows.
    int storedOrZero(OVActionCanvasLabel *key, const char *name);

    QScrollArea *m_area;
    MouseEventPluginWidget *m_editor = nullptr;
};
