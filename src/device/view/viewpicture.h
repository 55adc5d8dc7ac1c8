#pragma once

#include "ovdevicedisplaywidget.h"

class QBoxLayout;
class QLayout;
class QString;
class ViewBackgroundSender;
class ViewConnectionHelp;
class ViewDevices;
class ViewFunctionKeyWindow;
class ViewKeyboard;
class ViewKeys;
class ViewModes;
class ViewPages;

// The model's picture, built once: the family builder's keys and panels, then the tail every model shares (keys wired, page bar, skin area, help and side buttons, function keys).
class ViewPicture
{
public:
    ViewPicture(OVDeviceDisplayWidget &view, ViewDevices &device, ViewKeys &keys, ViewModes &modes, ViewPages &pages,
                ViewKeyboard &keyboard, ViewFunctionKeyWindow &functionKeyWindow, ViewBackgroundSender &sender,
                ViewConnectionHelp &help);

    void build(const QString &model, OVDeviceDisplayWidget::DisplayDirection direction);
    // Shows or hides every widget of a layout, nested layouts included; null does nothing.
    static void setLayoutWidgetsVisible(QLayout *layout, bool visible);
    // The common tail of the picture around the family's row: keys wired, page bar, page column as the view's layout.
    void finish(QLayout *mainRow, const QString &model);

private:
    // The Gorvat skin area above the keys: its picture and its transfer panel, hidden.
    void addSkinArea(QBoxLayout *pageColumn);

    OVDeviceDisplayWidget &m_view;
    ViewDevices &m_device;
    ViewKeys &m_keys;
    ViewModes &m_modes;
    ViewPages &m_pages;
    ViewKeyboard &m_keyboard;
    ViewFunctionKeyWindow &m_functionKeyWindow;
    ViewBackgroundSender &m_sender;
    ViewConnectionHelp &m_help;
};
