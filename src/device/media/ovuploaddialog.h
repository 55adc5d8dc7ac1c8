#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class OVDevice;
class QLabel;
class QProgressBar;
class QPushButton;

// Shows the progress of an upload to a device and stops an unfinished one when it is closed. While
// the upload runs its Close button is disabled and the title bar's close button stops it; once the
// device ended it, Close closes the dialog.
class OVUploadDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OVUploadDialog(QWidget *parent = nullptr);

    // Binds the dialog to the device (null: none); its transfer signals are followed while it is shown.
    void setCurrentDevice(OVDevice *device);
    // The program is shutting down: a close leaves the device alone.
    void setSoftwareRelease(bool release);
    // Shows or hides the button until the device starts the upload or ends it: from then on it shows.
    void setWindowStyleByProcess(bool visible);
    // The first stage of a two-stage logo upload runs: its end hides the dialog and starts the second
    // stage, which the settings window registers; a first stage that fails, is refused or is closed
    // drops the second one instead, so no later upload's end starts it.
    void setIsPulvern183Upload(bool firstStage);
    bool isPulvern183Upload() const;
    void setSecondStage(std::function<void()> secondStage, std::function<void()> dropSecondStage);

public slots:
    void setMaxProgressSize(int size);
    // Below the maximum only: the bar is full once the upload has finished.
    void updateUploadProgress(int value);
    void uploadFinished();
    void uploadError(const QString &text);
    void exceededLogoSizeLimit();

signals:
    void sigUploadFinihed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void connectDevice();
    void disconnectDevice();
    // Close disabled while an upload may run; enabled and shown once it ended.
    void showRunning();
    void showEnded();

    QPointer<OVDevice> m_device;
    bool m_softwareRelease = false;
    bool m_pulvern183Upload = false;
    // The first stage did not finish: its second stage goes.
    void dropSecondStage();

    std::function<void()> m_secondStage;
    std::function<void()> m_dropSecondStage;
    QLabel *m_message;
    QProgressBar *m_progress;
    QPushButton *m_close;
};
