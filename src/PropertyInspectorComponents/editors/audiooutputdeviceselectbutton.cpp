#include "audiooutputdeviceselectbutton.h"

#include "dropdownmenu.h"
#include "editorstyle.h"
#include "editortext.h"

#include <QMediaDevices>
#include <QMenu>
#include <QMouseEvent>

AudioOutputDeviceSelectButton::AudioOutputDeviceSelectButton(QWidget *parent)
    : QPushButton(parent)
    , m_checkIcon(QStringLiteral(":/images/selected.png"))
    , m_menu(new QMenu)
{
    m_menu->setStyleSheet(kEditorMenuStyle);
    setStyleSheet(kEditorDropDownStyle);
    setToolTip(editorText("SelectAudioOutputDevice", "选择音频输出设备"));
}

AudioOutputDeviceSelectButton::~AudioOutputDeviceSelectButton()
{
    m_menu->clear();
    delete m_menu;
}

QMenu *AudioOutputDeviceSelectButton::menu() const { return m_menu; }

QAudioDevice AudioOutputDeviceSelectButton::getDefaultAudioOutputDevice()
{
    return QMediaDevices::defaultAudioOutput();
}

QAudioDevice AudioOutputDeviceSelectButton::findAudioOutputDeviceByName(const QString &name)
{
    const QAudioDevice defaultOutput = getDefaultAudioOutputDevice();
    if (defaultOutput.description() == name)
        return defaultOutput;
    for (const QAudioDevice &device : QMediaDevices::audioOutputs()) {
        if (device.description() == name)
            return device;
    }
    return QAudioDevice();
}

void AudioOutputDeviceSelectButton::setCurrentDevice(const QString &name)
{
    m_current = findAudioOutputDeviceByName(name);
    if (m_current.isNull()) {
        m_current = getDefaultAudioOutputDevice();
        emit audioOutputDeviceChanged(m_current);
    }
    setText(m_current.description());
}

void AudioOutputDeviceSelectButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_menu->width() != width())
        m_menu->setMinimumWidth(width() + 64);
}

void AudioOutputDeviceSelectButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        showMenu();
}

void AudioOutputDeviceSelectButton::updateMenu()
{
    m_menu->setDefaultAction(nullptr);
    m_menu->clear();
    m_menu->addAction(getDefaultAudioOutputDevice().description());
    m_menu->addSeparator();
    QStringList listed = {getDefaultAudioOutputDevice().description()};
    for (const QAudioDevice &device : QMediaDevices::audioOutputs()) {
        if (listed.contains(device.description()))
            continue;
        listed << device.description();
        m_menu->addAction(device.description());
    }
}

void AudioOutputDeviceSelectButton::showMenu()
{
    updateMenu();
    QAction *chosen = execDropDownMenu(this, m_menu, findDropDownEntry(m_menu, text(), false), m_checkIcon);
    if (!chosen)
        return;
    setText(chosen->text());
    emit audioOutputDeviceChanged(findAudioOutputDeviceByName(chosen->text()));
}
