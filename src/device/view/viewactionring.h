#pragma once

#include <QPoint>
#include <QPointer>

struct ActionData;
class OrbelkWidget;
class OVDeviceDisplayWidget;
class ViewKeyEvents;
class ViewKeyLoad;
class ViewKeys;
class ViewPages;

// The dial pod's panel and its action ring: opening, loading, running and closing the ring.
class ViewActionRing
{
public:
    ViewActionRing(OVDeviceDisplayWidget &view, ViewPages &pages, ViewKeys &keys, ViewKeyLoad &keyLoad,
                   ViewKeyEvents &keyEvents);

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

private:
    OVDeviceDisplayWidget &m_view;
    ViewPages &m_pages;
    ViewKeys &m_keys;
    ViewKeyLoad &m_keyLoad;
    ViewKeyEvents &m_keyEvents;
    QPointer<OrbelkWidget> m_orbelkWidget;
};
