#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>

class OVActionCanvasLabel;
class OVDevice;
class OVDeviceDisplayWidget;
class QGridLayout;
class VirtualDeviceWidget;

// The on-screen virtual device in its view: the grid of up to 8 × 8 keys, each mirrored by a key of
// the floating deck that runs the key's action when clicked.
class VirtualOrvane : public QWidget
{
    Q_OBJECT
public:
    VirtualOrvane(OVDeviceDisplayWidget *view, OVDevice *device);
    ~VirtualOrvane() override;

    QPair<int, int> getRCLayout() const;
    QList<OVActionCanvasLabel *> keys() const { return m_keys; }
    // The side of a key in the view for the grid: min(500 / columns, 300 / rows, 90).
    static int keySide(int rows, int columns);
    // The stored virtual-device settings applied to the deck.
    void applyStoredSettings();
    // What the program does with each virtual device once its view has made it: the settings
    // window's rows are connected to it. Registered once at start-up.
    static void setBuiltHook(std::function<void(VirtualOrvane *)> hook);
    static void announceBuilt(VirtualOrvane *device);
    // The floating deck: hidden when shown, else laid out, shown and raised; false without the deck.
    bool toggleDeck();

public slots:
    // Rebuilds the grid for the size, keeping the keys whose place stays; false when nothing was done
    // (9 or more rows or columns, fewer than 1, or the current size). Removed keys tell their plugin
    // "willDisappear" before they go; save writes "RCLayout" into the current profile.
    bool setRCLayout(int rows, int columns, bool save = false);
    void onSettingsetRCLayoutSig(bool isRows, int value);
    bool ConnectOVLabelToFunc(OVActionCanvasLabel *key);
    void Update() {}
    VirtualDeviceWidget *getVirtualDeviceWidget() const { return m_deck; }

private:
    void createKeyPair(int row, int column, int index, int rowsForGrid);
    void removeKeyPair(int index);

    int m_columns = 0;
    int m_rows = 0;
    OVDevice *m_device;
    OVDeviceDisplayWidget *m_view;
    QList<OVActionCanvasLabel *> m_keys;
    QGridLayout *m_grid;
    VirtualDeviceWidget *m_deck;
};
