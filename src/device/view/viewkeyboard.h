#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class OVDeviceDisplayWidget;
class QByteArray;
class QComboBox;
class QPushButton;

// The keyboard families' state and commands: lights, keycap style, system and layout, the widened picture.
class ViewKeyboard
{
public:
    explicit ViewKeyboard(OVDeviceDisplayWidget &view);

    // The light values the light keys step: brightness 0 to 5, mode 0 to 9, speed 1 to 7.
    int ledBrightness() const;
    void setLedBrightness(int value);
    int ledMode() const;
    void setLedMode(int value);
    int ledSpeed() const;
    void setLedSpeed(int value);

    // Whether a report carries the keyboard's configuration ("DEVCFG"); maxBytes is not used.
    static bool hasHeader(const QByteArray &data, int maxBytes);
    // Takes the light values, the keycap style and the system from a configuration report: "DEVCFG",
    // one byte, then a JSON text padded with zero bytes (a text that does not parse reads as empty).
    void applyConfigurationReport(const QByteArray &report);
    // The configuration in its one-line form (".DEVCFG version: 1.2 os: 'Mac' ..."): each of its eight
    // keys to its value, empty when absent.
    static QMap<QString, QString> parseSingleLineDevCfg(const QString &line);

    // The settings window's system box; the main window registers it.
    static void setSystemChoiceBox(std::function<QComboBox *()> box);
    // The keyboard layout (0 US, 1 Japanese, 2 European) and system (0 Windows, 1 Mac) the keyboard
    // pictures start from.
    void setKeyboardIndices(int layout, int system);
    // The settings window's system choice (0 Windows, 1 Mac): the Windows/Mac keys show and send it,
    // a widened picture shows its layout.
    void chooseSystem(int index);
    // The system the keyboard reported, shown in the settings window and on the Windows/Mac keys.
    void showReportedSystem(bool windows);
    // The keyboard's system report: its three values and the system kept, the keycap style read
    // again, and the system shown.
    void applySystemReport(const QList<int> &values, bool windows);
    QList<int> systemReportValues() const;
    bool isHostWindows() const;
    // The settings' choice shown and sent to the keyboard through its Windows/Mac key, else, unless
    // noFallback, through the first key.
    void sendChosenSystem(bool noFallback);
    // The keycap style read again from the settings.
    void rereadKeycapStyle();

    // The button beside the keyboard picture that widens or narrows it.
    void setSideButton(QPushButton *button);
    // Widens the keyboard picture to the layout of the chosen system, or narrows it back, with the
    // main window's size.
    void switchPicture();
    bool isPictureWidened() const;
    // Clicks the side button when the picture is not yet as asked.
    void setPictureWidened(bool widened);

    // One 128-byte light-strip command of at most 118 values, while the device is open.
    void sendLightStripCommand(const QList<unsigned char> &values);
    // A command packet to the device under the device send lock (only while open when whenOpen).
    void sendCommand(const QByteArray &packet, bool whenOpen);
    // The keyboard's clock set to the computer's, while the device is open.
    void sendClock();

private:
    // The widened picture shows the layout picture of the system and of the layout chosen.
    void showLayout(bool windows);
    // The system the widened picture shows: the settings window's choice, or the view's own when the
    // box shows neither "Windows" nor "Mac".
    bool widenedShowsWindows() const;

    OVDeviceDisplayWidget &m_view;
    int m_ledBrightness = 0;
    int m_ledMode = 0;
    int m_ledSpeed = 0;
    int m_keycapStyle = 0;
    bool m_hostIsWindows = true;
    QList<int> m_systemReportValues;
    QPushButton *m_sideButton = nullptr;
    bool m_pictureWidened = false;
    int m_keyboardLayout = 0; // 0 US, 1 Japanese, 2 European
    int m_systemChoice = 0;   // 0 Windows, 1 Mac
};
