#pragma once

#include <QPoint>
#include <QPointer>

struct ActionData;
class OrbelkWidget;
class OVDeviceDisplayWidget;
class OVReplaceWidget;
class QEvent;
class QObject;
class QWidget;
class ViewPages;

// The dial pod's panel with its action ring, and the function-key window of the "Pomdrel" keyboard.
class ViewActionRing
{
public:
    ViewActionRing(OVDeviceDisplayWidget &view, ViewPages &pages);

    // The dial pod's panel; null on other models or once the panel is gone.
    OrbelkWidget *panel() const;
    void setPanel(OrbelkWidget *panel);
    // An action-ring key's action: shows the ring page in the window, loads the ring's child profile
    // into its slots, opens the ring over the desktop or runs the selected slot and closes it.
    void onAction(const ActionData &data);
    // The main window was shown: an open ring docks and the panel shows the dial pod.
    void closeRingSteps();
    // Where the ring opens; (-1, -1) at the pointer.
    void setShowPos(QPoint point);
    // A drag from the action library ended.
    void onPluginDragResult(bool isSuccess);

    // The function-key window, a window of its own; the view filters its events.
    void setFunctionKeyWindow(QWidget *window);
    // Null when none was made or it is not the "Pomdrel" keyboard's.
    OVReplaceWidget *replaceWidget() const;
    // Escape, or a press outside it, closes the shown window and commits its choice: true when taken.
    bool filterFunctionKeyEvent(QObject *watched, QEvent *event);
    void deleteFunctionKeyWindow();

private:
    OVDeviceDisplayWidget &m_view;
    ViewPages &m_pages;
    QPointer<OrbelkWidget> m_orbelkWidget;
    QPointer<QWidget> m_functionKeyWindow;
};
