#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class OVDevice;
class QLabel;
class ovfrostelCapTool;

// The floating toolbar the capture tool opens under its region: the region's width and height and
// a close button. The screen recorder registers the maker of its own recording toolbar; until it
// does, this one stands in, without recording.
class CapToolbar : public QWidget
{
    Q_OBJECT
public:
    using Maker = std::function<CapToolbar *(const QRect &geometry, const QRect &area, OVDevice *device, ovfrostelCapTool *tool)>;
    static void setMaker(Maker maker);
    // The registered maker's toolbar, or the stand-in: a child window of the tool at geometry.
    static CapToolbar *make(const QRect &geometry, const QRect &area, OVDevice *device, ovfrostelCapTool *tool);

    CapToolbar(const QRect &geometry, const QRect &area, OVDevice *device, ovfrostelCapTool *tool);

    QLabel *widthLabel() const;
    QLabel *heightLabel() const;
    // Stops a recording that runs; nothing here.
    virtual void StopRecordThread();

    // The recording is for the device's key area (true) or its knob area.
    bool keyArea = true;

protected:
    // Closes the capture tool, which deletes it (and this toolbar with it).
    void onCloseBtn();

    QRect m_area;
    QPointer<OVDevice> m_device;
    QPointer<ovfrostelCapTool> m_tool;
    QLabel *m_widthLabel;
    QLabel *m_heightLabel;
};
