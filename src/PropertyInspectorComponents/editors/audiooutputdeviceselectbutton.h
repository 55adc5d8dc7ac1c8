#pragma once

#include <QAudioDevice>
#include <QIcon>
#include <QPushButton>

class QMenu;

// Picks the audio output a sound plays on: the system's outputs by description, default first.
class AudioOutputDeviceSelectButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AudioOutputDeviceSelectButton(QWidget *parent = nullptr);
    ~AudioOutputDeviceSelectButton() override;

    static QAudioDevice getDefaultAudioOutputDevice();
    // The default output when it has the description, else the first output that has it; null when none.
    static QAudioDevice findAudioOutputDeviceByName(const QString &name);
    // Shows the named output; an output no longer present falls back to the default, which is reported.
    void setCurrentDevice(const QString &name);
    QMenu *menu() const;

signals:
    void audioOutputDeviceChanged(const QAudioDevice &device);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showMenu();
    void updateMenu();

    QIcon m_checkIcon;
    QMenu *m_menu;
    QAudioDevice m_current;
};
