#pragma once

#include <QPointer>
#include <QWidget>

class OVDevice;
class QCheckBox;

// The light strip's sleep-follow row: whether the strip follows the system's sleep, stored per
// device and sent as the strip's mode.
class ScreenOffDisconnectOption : public QWidget
{
    Q_OBJECT

public:
    // Without a parent the row stays an empty widget.
    ScreenOffDisconnectOption(QPointer<OVDevice> &device, QWidget *parent);

    static bool screenOffCheckBoxSupported(const QString &model);
    static bool screenOffCheckBoxSupported(unsigned vid, unsigned pid);
    // The stored choice of a listed model, false when none is stored or the model is not listed.
    static bool currentChecked(const QString &model, const QString &serial);

    void Update();
    // Reads the stored choice (true when none) into the box and returns it; false without a device.
    bool loadState();
    void saveState(bool checked);
    void setChecked(bool checked);
    bool isChecked() const;
    void registerToggle();
    QCheckBox *checkBox() const { return m_box; }

signals:
    void optionChanged(bool checked);

private:
    QCheckBox *m_box = nullptr;
    QPointer<OVDevice> &m_device;
};
