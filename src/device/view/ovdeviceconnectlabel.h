#pragma once

#include <QFont>
#include <QPushButton>

class OVDevice;

// One connected device as a button of the device list: its name, and whether it is selected.
class OVDeviceConnectLabel : public QPushButton
{
    Q_OBJECT
public:
    OVDeviceConnectLabel(OVDevice *device, QWidget *parent);

    // Only compared with other device pointers.
    OVDevice *getCurrDevice() const;
    QString getModelIdentifier() const;
    // The model's display name, with "_" and the last four characters of a non-empty serial number.
    QString getBaseName() const;
    QString getSerialNumber() const;
    bool isSelected() const;
    // The name the user gave the device, or the base name.
    void refreshDisplayName();
    void setSelectedStyle(bool selected);
    // The font the name is drawn in: the button's, made smaller down to 6 points while the name is
    // wider than the button.
    QFont shownFont() const;
    // The name as the button shows it: shortened in the middle when it is wider than the button even
    // in the smallest font, so that the serial number at its end stays readable (the tooltip has it
    // whole).
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
    QString m_modelIdentifier;
    QString m_baseName;
    QString m_serialNumber;
    OVDevice *m_device;
};
