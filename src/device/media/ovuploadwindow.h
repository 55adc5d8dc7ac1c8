#pragma once

#include <QPointer>
#include <QWidget>

class OVDevice;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What the three upload windows share: their frame and rows, and the status handling of a transfer.
// While shown, the bound device's five upload signals drive the progress bar and the message; the
// controls are locked while the device sends; closing with the bar short of its maximum stops the
// upload. A disabled upload button stands for a running upload. A finished upload leaves the bar full,
// saying that it succeeded (the GIF display window closes then); a failed one gives way to the message.
class OVUploadWindow : public QWidget
{
    Q_OBJECT
public:
    // Binds the window to the device (null: none); its signals are followed while the window is shown.
    void setCurrentDevice(OVDevice *device);
    OVDevice *currentDevice() const;

public slots:
    void exceededLogoSizeLimit();
    void setMaxProgressSize(int size);
    // Every value but the maximum: only the finished signal fills the bar.
    void updateUploadProgress(int value);
    void uploadFinished();
    void uploadError(const QString &text);

protected:
    struct Texts
    {
        QString title;
        QString placeholder;
        QString selectTip;
        QString locationLabel;
        QString uploadButton;
    };
    // The texts of the two screensaver windows.
    static Texts screensaverTexts();
    // locations empty: the one default location, shown as a label.
    OVUploadWindow(const Texts &texts, const QStringList &locations);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The close handling's interrupt check, after an unfinished upload was stopped.
    virtual void interruptOnClose() {}
    // After the finished signal filled the bar and unlocked the controls.
    virtual void afterFinished() {}
    // The path field, location box and upload button, enabled or not.
    void setControlsEnabled(bool enabled);
    // The window's upload was handed to the device: the bar starts again at 0 and the controls stay
    // locked until the device ends the upload, as the upload dialog shows it meanwhile.
    void showUploadStarted();
    // The bound device for the path field's file; null after saying that the path is empty (with
    // emptyPathText) or that no device is there.
    OVDevice *deviceForUpload(const QString &emptyPathText) const;
    // The file chosen in the open-file dialog goes into the path field; its folder is remembered.
    void choosePath(const QString &title, const QString &filter);
    bool uploadRunning() const;

    QLineEdit *m_path;
    QComboBox *m_location = nullptr;
    QProgressBar *m_progress;
    QLabel *m_message;
    QPushButton *m_select;
    QPushButton *m_upload;

private:
    void connectDevice();
    void disconnectDevice();
    // The bar at 0, showing its percentage, instead of the message.
    void showEmptyBar();

    QPointer<OVDevice> m_device;
    bool m_deviceSignalsConnected = false;
    int m_maximum = 0; // 0 until the device tells one
};
