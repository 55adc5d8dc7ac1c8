#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class OVDevice;

// A round colour swatch for one LED of a device: shows, stores and sends the LED's colour.
class OVLightKnoLabel : public QWidget
{
    Q_OBJECT
public:
    explicit OVLightKnoLabel(OVDevice *device = nullptr, QWidget *parent = nullptr);

    void setDeviceUUID(const QString &deviceUUID);
    void setSerialNumber(const QString &serialNumber);
    void setLoaction(int location);
    void setLightColor(const QColor &color);
    // Sends the device's light packet with this LED's slot set; an invalid colour re-sends the packet.
    void sendDeviceLightChange(const QColor &color);
    QColor getbackgroundColor() const;

signals:
    void sigShowLightSettingWidget(OVLightKnoLabel *swatch);
    void sigSetAllColor(const QColor &color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showColor(const QColor &color);

    int m_location = 0;
    QPointer<OVDevice> m_device;
    QString m_deviceUUID;
    QString m_serialNumber;
};
