#pragma once

#include "yabbetprolightstripmenu.h"

class QComboBox;
class QLabel;
class QPushButton;

// The zone menu's controls and the zone packet shared by every zone menu of the program.
struct YabbetProLightStripMenu::Impl
{
    // Zone data of the "all" item.
    static constexpr int allZones = 4;

    Impl(QPointer<OVDevice> &device, std::unique_ptr<SettingPrompts> &prompts);

    // The device is open and of hardware family 8.
    bool isDeviceSupport() const;
    void updateRgbSelectBtn();
    // Fills the shared packet from the device's stored zones when the device changed, sets the zone's
    // colour and sends it; an invalid colour sends nothing.
    void sendDeviceLightChange(int zone, const QColor &colour);
    void setupSignals(YabbetProLightStripMenu *menu);
    // Stores the zone's colour, sends the packet and announces it.
    void applyZone(YabbetProLightStripMenu *menu, int zone, const QColor &colour);

    // The 64-byte zone packet and the device (model and serial) it was filled for.
    static QByteArray command;
    static QString commandDevice;

    QComboBox *zones = nullptr;
    QLabel *label = nullptr;
    QPushButton *colourButton = nullptr;
    QPushButton *resetButton = nullptr;
    QPointer<OVDevice> &device;
    std::unique_ptr<SettingPrompts> &prompts;
};
