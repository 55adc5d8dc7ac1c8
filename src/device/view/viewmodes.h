#pragma once

#include <QMutexLocker>
#include <QPointer>
#include <QRecursiveMutex>

#include <atomic>
#include <functional>

class OVDeviceDisplayWidget;
class QAbstractButton;
class QLabel;
class QLayout;
class QObject;
class QPixmap;
class QWidget;

// The view's display modes: key, screensaver and animated-picture modes, the Gorvat picture modes with their skin area, and the transfer mode.
class ViewModes
{
public:
    explicit ViewModes(OVDeviceDisplayWidget &view);

    // The device code '1' (screensaver), '2' (keys) or '3' (animated picture) the device reported:
    // that mode's button is checked; of those modes only the key mode is sent back.
    void changeMode(int code);
    // The mode buttons of the picture (null for a mode it lacks), toggled into the view's onModeChanged.
    void setModeButtons(QAbstractButton *screensaver, QAbstractButton *keys, QAbstractButton *gif);
    // A mode button toggled: the picture shows that mode's area and the device is told the mode the
    // user chose.
    void onModeChanged(QObject *button, bool clicked);
    // The whole-display send of a mode-switching model, under the device send lock: false when the
    // key mode's button is checked instead (the lock released first), which refreshes then; else the
    // device is put in key mode.
    bool enterKeyModeForRefresh(QMutexLocker<QRecursiveMutex> &locker);
    // Key mode, with the keys' pictures going to the device.
    bool canSendData() const;
    bool showsKeys() const;
    // A device of the PLENVAR family whose keys are shown (key mode).
    bool isPlenvarKeyMode() const;
    // A mode-switching picture shows its keys instead of its screensaver and animated-picture areas.
    void showKeyPanel();

    // The Gorvat display modes 170 (keys), 187 and 204 (pictures): stored per model, the page bar and
    // the animations follow.
    void changeDisplayMode(int mode);
    // Sends the Gorvat mode packet for the mode, or for the stored one when mode is not above 0.
    void instructModeAfterConnected(int mode);
    // The Gorvat display mode shown (170, 187 or 204); read by the skin panel's runs on any thread.
    int pictureMode() const;
    // The Gorvat display mode stored for the model, 170 when none.
    int storedDisplayMode() const;
    // Whether the page bar is built: not while a Gorvat picture mode is shown.
    bool showsPageBar() const;
    // The picture's row the Gorvat picture modes hide.
    void setPictureRow(QLayout *row);
    // The Gorvat skin area: its picture label and its transfer panel, children of the view.
    void setSkinArea(QLabel *picture, QWidget *panel);
    QWidget *skinTransferPanel() const;
    // The skin picture label shows the picture (the skin panel's preview of a selected style).
    void showSkinPreview(const QPixmap &picture);
    // Deleting the panel stops its run and waits for it.
    void deleteSkinTransferPanel();
    // What the property inspector shows while a board-family (5) device is selected: the board
    // picture (true) while the view shows a skin mode, the select-key tip (false) in key mode.
    static void setBoardPictureShown(std::function<void(bool)> shown);

    // The profile panel's transfer-mode switch (0 off): the animations follow it and the device is told
    // with a "fix" packet, unless it is on and a USB device has just connected.
    void onShowTransferMode(int mode);
    int transferMode() const;

private:
    // The Gorvat picture modes: the skin pack's picture of the mode, else the built-in one; shows the
    // skin area with it, or hides the area for a null picture.
    QPixmap skinPicture(int mode) const;
    void showSkinArea(const QPixmap &picture);

    OVDeviceDisplayWidget &m_view;
    int m_displayMode = 0;
    bool m_sendingEnabled = false;
    std::atomic_int m_pictureMode{170};
    QPointer<QAbstractButton> m_screensaverModeButton;
    QPointer<QAbstractButton> m_keyModeButton;
    QPointer<QAbstractButton> m_gifModeButton;
    bool m_modeFlag = true; // false: the next toggle follows a mode the device reported
    QRecursiveMutex m_modeMutex;
    QLayout *m_pictureRow = nullptr;
    QLabel *m_skinPictureLabel = nullptr;
    QWidget *m_skinTransferPanel = nullptr;
    int m_transferMode = 0;
};
