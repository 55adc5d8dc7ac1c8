#pragma once

#include "deviceconnectioncanvas.h"

#include <QList>
#include <QPointer>
#include <QRecursiveMutex>
#include <QWidget>

class OVActionCanvasLabel;
class OVDevice;
class OVDeviceDisplayWidget;
class QStackedLayout;
class QTcpSocket;

// Holds one device view per connected device, opens and closes the devices through them, and
// routes every key, knob and touch report of a device to the key it addresses.
class OVActionCanvasWidget : public QWidget, public DeviceConnectionCanvas
{
    Q_OBJECT
public:
    explicit OVActionCanvasWidget(QWidget *parent = nullptr);
    ~OVActionCanvasWidget() override;

    // A new view for the model, listed and wired; null for a model that has no view.
    OVDeviceDisplayWidget *createDeviceWidget(const QString &model, const QString &serialNumber);
    QPointer<OVDeviceDisplayWidget> getDeviceWidget(const QString &model, const QString &serialNumber) const;
    QPointer<OVDeviceDisplayWidget> getDeviceWidget(const OVDevice *device) const;
    QList<QPointer<OVDeviceDisplayWidget>> deviceWidgets() const;
    // The keys of the device's view, in layout order; empty without a view.
    QList<OVActionCanvasLabel *> getDeviceActionCanvasLabel(const QString &model, const QString &serialNumber) const;
    // The keys of every view, in view order.
    QList<OVActionCanvasLabel *> getAllActionCanvasLabel() const;
    QList<QPointer<OVDevice>> lampDevices() const;
    bool isScreenLock() const;

    // DeviceConnectionCanvas
    void onDeviceConnected(int vid, int pid, const QString &serialNumber, int usagePage, int usage,
                           int reportId) override;
    void onLampDeviceConnected(int vid, int pid, const QString &serialNumber) override;
    void onDeviceDisconnected(int vid, int pid, const QString &serialNumber) override;
    void onLampDeviceDisconnected(int vid, int pid, const QString &serialNumber) override;
    QPointer<OVDeviceDisplayWidget> getCurrentDisplayWidget() override;
    void closeAllDeviceConnected() override;
    void onLockScreen() override;
    void onLockScreen_SendScreenOffPack() override;
    void onLockScreen_noSendScreenOffPack() override;
    void updatecurrentDisplayWidget() override;

    QPointer<OVDevice> connectDevice(int vid, int pid, const QString &serialNumber, int usagePage, int usage,
                                     int reportId);
    QPointer<OVDevice> connectLampDevice(int vid, int pid, const QString &serialNumber);
    bool disconnectDevice(int vid, int pid, const QString &serialNumber);
    bool disconnectLampDevice(int vid, int pid, const QString &serialNumber);
    void setCurrentDisplayWidget(OVDeviceDisplayWidget *view);

    // TCP test devices (ovactioncanvaswidgettcp.cpp). knobAction is an OVActionCanvasLabel::KnobActionType.
    void onTcpClientConnected(QTcpSocket *socket, const QString &vid, const QString &pid, const QString &deviceId);
    void onTcpClientDisconnected(QTcpSocket *socket);
    void handleTcpClientKeyEvents(QTcpSocket *socket, int location, int state);
    void handleTcpClientDialEvents(QTcpSocket *socket, int location, int knobAction, bool pressed);

public slots:
    void onUsbDeviceConnected(QPointer<OVDevice> device);
    void onUsbDeviceDisconnected(QPointer<OVDevice> device);
    void handleKeyEvents(QPointer<OVDevice> device, int code, int state);
    void onUnlockScreen();
    void refreshDisplay(QPointer<OVDevice> device);

signals:
    void sigPrintLog(const QString &text);
    void sigDeviceConnected(QPointer<OVDevice> device);
    void sigDeviceDisconnected(QPointer<OVDevice> device);
    void sigChangeDisplayDevice(const QString &name, const QString &oldName, const QString &newName,
                                const QString &serialNumber);
    void sigSwitchToPreviousProfile(const QString &model, const QString &serialNumber);
    void sigSwitchToDefaultProfile(const QString &model, const QString &serialNumber);
    void sigSwitchToNextProfile(const QString &model, const QString &serialNumber);
    void sigGotoPreviousPage(QPointer<OVDevice> device);
    void sigGotoPage(QPointer<OVDevice> device, int page);
    void sigGotoNextPage(QPointer<OVDevice> device);

private:
    template<typename Step>
    void forEachOpenDevice(Step step);
    void lockDevice(OVDeviceDisplayWidget *view, OVDevice *device);
    void sendDisCommand(OVDevice *device);
    void sendClearBackground(OVDevice *device);
    void pruneViews();
    void refreshAfterConnect(OVDeviceDisplayWidget *view);
    QPointer<OVDevice> connectDevice(int vid, int pid, const QString &serialNumber, int usagePage, int usage,
                                     int reportId, bool mayRetry);
    // Records the firmware generation of a two-generation model; true when the view was made for the other one.
    static bool isOtherGeneration(const QString &model, OVDevice *device);

    QStackedLayout *m_layout;
    QList<QPointer<OVDeviceDisplayWidget>> m_views;
    QPointer<OVDeviceDisplayWidget> m_currentView;
    QList<QPointer<OVDevice>> m_lamps;
    QRecursiveMutex m_keyEventLock;
    QRecursiveMutex m_commandLock;
    bool m_screenLocked = false;
};
