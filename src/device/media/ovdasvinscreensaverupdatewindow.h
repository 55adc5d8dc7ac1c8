#pragma once

#include "ovuploadwindow.h"

class OVUploadDialog;
class ScreensaverMediaUpload;

// The window in which the user sends one screensaver medium to a PLENVAR-family device: an
// animation to location 1, a 320 × 480 picture to locations 2 to 4.
class OVDasvinScreensaverUpdateWindow : public OVUploadWindow
{
    Q_OBJECT
public:
    explicit OVDasvinScreensaverUpdateWindow(QWidget *parent = nullptr);
    ~OVDasvinScreensaverUpdateWindow() override;

    // Tells the device to drop the video it is being sent (nothing without a device).
    void interruptVideoUpload();
    OVUploadDialog *uploadDialog() const;

signals:
    void sigUpdateScreensaver(int location, const QString &path);

public slots:
    void selectScreensaver();
    void ClickStartUpload();
    bool startUpload(const QString &path, int location);

protected:
    void interruptOnClose() override;

private:
    OVUploadDialog *m_dialog;
    ScreensaverMediaUpload *m_flow;
};
