#pragma once

#include "settingprompts.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

class OVDevice;
class QPushButton;

// The light strip's colour row: a colour box that sends and stores the chosen colour, and a reset
// to the strip's default colour; a refresh sends the stored colour or the reset again.
class LightSpripColor : public QWidget
{
    Q_OBJECT

public:
    // The strip's mode bytes.
    enum LightSpripMode : quint8 { FollowSystem = 0x1F, OnAlltime = 0x11, OffAlltime = 0xFF };

    // Without a parent the row stays an empty widget.
    LightSpripColor(QPointer<OVDevice> &device, std::unique_ptr<SettingPrompts> &prompts, QWidget *parent);

    static bool lightSpripColorSupported(const QString &model);
    static bool lightSpripColorSupported(unsigned vid, unsigned pid);
    static unsigned lightSpripLedCounts(const QString &model);
    static unsigned lightSpripLedCounts(unsigned vid, unsigned pid);
    // The mode packet; mode 0 sends nothing.
    static void sendDeviceColorMode(OVDevice *device, quint8 mode);
    static void setLightSpripFollowSystem(OVDevice *device);
    static void setLigthSpripOnAlltime(OVDevice *device);
    static void setLightSpripOffAlltime(OVDevice *device);

    void Update();
    void sendDeviceColorChange(const QColor &color);
    void sendResetDeviceColor();
    // The stored colour, invalid after a reset; rgb(255, 170, 255) without a device.
    QColor loadCurrnetDeviceColor() const;
    void saveCurrentDeviceColor(const QColor &color);
    void saveResetDeviceColor();
    void setColorBoxValue();
    void registerColorSelected(QPushButton *box);
    void registerChangeLightSpripColor();
    void registerResetLightSpripColor(QPushButton *reset);
    QPushButton *colorBox() const { return m_colorBox; }
    QPushButton *resetButton() const { return m_resetButton; }

signals:
    void changeLightSpripColor(QColor color);

private:
    void showColor(const QColor &color, bool bordered);

    QColor m_color = Qt::black;
    bool m_reset = true;
    QPointer<OVDevice> &m_device;
    std::unique_ptr<SettingPrompts> &m_prompts;
    QPushButton *m_colorBox = nullptr;
    QPushButton *m_resetButton = nullptr;
};
