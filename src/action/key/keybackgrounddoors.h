#pragma once

class OVActionCanvasLabel;
class QMenu;

// The key's doors to its device's background windows: its menu section, the libraries, editor, capture, resets.
class KeyBackgroundDoors
{
public:
    explicit KeyBackgroundDoors(OVActionCanvasLabel &key);

    // Whether the key's menu has the background section: keys of families 8, 10 and 11 outside the
    // trigger editor.
    bool offersMenu() const;
    // The section's title and entries, which run the key's commands.
    void addMenuEntries(QMenu &menu);

    // Each door says "Cant not Create CapWindow" when the key has no device or no tools open it.
    void openBackgroundLibrary();
    void openEditor();
    void openScreenSelection(bool record);
    // The full reset of the device's background, the device cleared after 200 ms.
    void resetLocation();
    // The same reset after 100 ms that also ends an interactive background; silent without a
    // device or tools.
    void resetBackground();

    // The motion-effect library and the capture tool of the device view; silent when absent.
    void openMotionEffectsLibrary();
    void openCaptureTool();

private:
    OVActionCanvasLabel &m_key;
};
