#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QInputDialog>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>

class QComboBox;
class QProgressDialog;
class QPushButton;
class SkinPanelHost;

// The keycap skin bar of the keypad models in their picture modes: five style slots (downloaded
// skins or the built-in styles), the style command on a selection, and the image transfers of a
// style to the device on pool threads, one at a time for every panel of the process.
class OVSKinTransferWidget : public QWidget
{
    Q_OBJECT
    // The downloaded skin folder of the selected slot (empty: the built-in style) and the slot.
    Q_PROPERTY(QString skinPackName READ skinPackName)
    Q_PROPERTY(int skinIndex READ skinIndex)
public:
    // The pauses around every image and before a downloaded skin's calculator set.
    struct Pacing
    {
        int holdMs = 100;  // with the transfer lock held, after the two records
        int afterMs = 200; // after the lock is released
        int setPauseMs = 1000;
    };
    // The image kinds of the "LOG" header.
    static constexpr quint8 numberPadKind = 0x11;
    static constexpr quint8 calculatorKind = 0xFF;
    static constexpr quint8 keyboardKind = 0x1F;

    OVSKinTransferWidget(std::unique_ptr<SkinPanelHost> host, QWidget *parent);
    ~OVSKinTransferWidget() override;

    // Display name of a downloaded skin folder in the interface language: "" without a usable
    // manifest, "undefined" when it has no name in the language.
    static QString getNameByManifestFile(const QString &folderPath);
    // The style command for the style list's current index.
    void applySkinToDevice();
    // Sends one image file as the key of the kind into style slot + 1.
    void sendBytesToDevice(QString path, int key, bool numberPad, int slot, QByteArray kind);
    void resetSendBytesToDeviceArgs();
    // The re-send of a slot's images for the view's picture mode (pool thread).
    void gorvatLocalTransferBtnCallback(int slot);
    // Sends the downloaded skin folder under the keycap folder into style slot + 1 (pool thread);
    // true when all 88 images were handed over.
    bool gorvatOrlendaTransferBtnCallback(QString folder, int slot);

    // One run at a time per panel: false when one runs already, else the run is this caller's.
    bool beginRun();
    void endRun();
    bool isRunning() const;

    QComboBox *styleList() const;
    QPushButton *transferButton() const;
    QProgressDialog *progressWindow() const;
    QInputDialog &replaceDialog();
    // The downloaded skin folder of a slot, "" for the built-in style.
    QString slotFolder(int slot) const;
    void setSlotFolder(int slot, const QString &folder);
    QString skinSettingsPath() const;
    QString keycapFolder() const;
    QString skinPackName() const;
    int skinIndex() const;

    // A folder name from outside that stays one plain component inside its parent folder.
    static bool isPlainFolderName(const QString &name);
    // For tests: the pauses (production values by default) and the folder of the built-in styles
    // (empty: <program folder>/skin).
    static void setPacing(const Pacing &pacing);
    static void setBuiltInSkinFolder(const QString &folder);

public slots:
    void onTransButttonCallback();
    void onComboxCallback(int slot);

private:
    // The run's error box: "TransferFailed" with the text of the key.
    void transferFailed(const char *textKey, const char *defaultText);
    // True when the view has its device open; else the "TransferTips" error.
    bool deviceReady();
    // Queues a value or the closing of the progress window.
    void reportProgress(int value);
    void closeProgress();
    // Queues the selection of a slot in the style list, as a user's choice.
    void selectSlot(int slot);
    void setControlsEnabled(bool enabled);
    void fillStyleList();
    QString builtInStyleFolder(int style) const;

    QComboBox *m_styleList = nullptr;
    QPushButton *m_transferButton = nullptr;
    QMap<int, QString> m_slotFolders;
    QProgressDialog *m_progressWindow = nullptr;
    QInputDialog m_replaceDialog;
    QString m_skinSettingsPath;
    QString m_keycapFolder;
    std::unique_ptr<SkinPanelHost> m_host;
    int m_positionOffset = 0;
    QString m_previousImagePath;
    mutable QMutex m_slotLock; // the slot folders, read by the runs
    std::atomic_bool m_running{false};
    std::atomic_bool m_closing{false}; // set by the destructor: a run stops at its next image
};

// True when a is to be sent before b: the numbers in the names compared in turn, then the names.
bool myCompareFileNames(const QFileInfo &a, const QFileInfo &b);
