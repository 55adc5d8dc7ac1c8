#pragma once

#include <QList>

class OVActionCanvasLabel;
class OVDeviceDisplayWidget;
class ViewDevices;
class ViewInteractiveBackground;
class ViewKeys;
class ViewModes;
struct ProfileData;

// Fills the view's keys from a profile page: each key's action, the grey placeholders with the values last edited for them, the knobs' levels, the carousels.
class ViewKeyLoad
{
public:
    ViewKeyLoad(OVDeviceDisplayWidget &view, ViewDevices &device, ViewKeys &keys, ViewModes &modes,
                ViewInteractiveBackground &interactiveBackground);

    // Gives every key the action the profile stores under the key's coordinates (keys null: the view's
    // keys); a mode-switching model sends the whole display when refresh is set.
    void load(const ProfileData &profile, bool refresh, QList<OVActionCanvasLabel *> *keys);

private:
    OVDeviceDisplayWidget &m_view;
    ViewDevices &m_device;
    ViewKeys &m_keys;
    ViewModes &m_modes;
    ViewInteractiveBackground &m_interactiveBackground;
};
