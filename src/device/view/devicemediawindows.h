#pragma once

#include <QObject>
#include <QPointer>

class OVDasvinScreensaverUpdateWindow;
class OVDevice;
class OVGifDisplayUpdateWindow;
class OVScreensaverUpdateWindow;

// The upload windows of one device view: each made on its first opening, without a parent, bound
// to the view's device on every opening and shown; all of them closed and deleted with the view.
class DeviceMediaWindows : public QObject
{
    Q_OBJECT
public:
    explicit DeviceMediaWindows(QObject *parent);
    ~DeviceMediaWindows() override;

    void showScreensaverWindow(OVDevice *device);
    void showGifWindow(OVDevice *device);
    void showDasvinWindow(OVDevice *device);
    // Closes every window made (an unfinished upload stops) and deletes it.
    void closeAll();

    OVScreensaverUpdateWindow *screensaverWindow() const;
    OVGifDisplayUpdateWindow *gifWindow() const;
    OVDasvinScreensaverUpdateWindow *dasvinWindow() const;

private:
    QPointer<OVScreensaverUpdateWindow> m_screensaver;
    QPointer<OVGifDisplayUpdateWindow> m_gif;
    QPointer<OVDasvinScreensaverUpdateWindow> m_dasvin;
};
