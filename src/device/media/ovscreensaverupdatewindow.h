#pragma once

#include "ovuploadwindow.h"

// The window in which the user picks a JPEG or PNG picture and uploads it as screensaver 1, 2 or 3:
// as a JPEG for the new firmware of the Vizezo models, else as 16-bit pixels.
class OVScreensaverUpdateWindow : public OVUploadWindow
{
    Q_OBJECT
public:
    explicit OVScreensaverUpdateWindow(QWidget *parent = nullptr);

public slots:
    void selectScreensaver();
    void startUpload();
};
