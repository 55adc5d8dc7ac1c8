#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class OVDevice;
class OVDeviceConnectLabel;
class OVDeviceListWidget;
class QHBoxLayout;

// The bar of connected devices: up to three buttons that make a device the current one, and an
// arrow that opens the drop-down of every connected device.
class OVDeviceConnectListWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxShown = 3;

    explicit OVDeviceConnectListWidget(QWidget *parent);
    // The drop-down, a sibling of the bar, goes with it.
    ~OVDeviceConnectListWidget() override;

    void appendDevice(OVDevice *device);
    void removeDevice(OVDevice *device);
    // In order of connection; a device object that went reads as null.
    const QList<QPointer<OVDevice>> &getDeviceconnectlist() const;
    // Highlights the bar entry whose base name is the text.
    void updateCurrentDeviceStyle(const QString &text);
    void setConnectListStyle();
    void showLabel();
    // Called by the drop-down when its entry is selected or deselected.
    void appenddeviceLabelList(OVDeviceConnectLabel *entry);
    void removedeviceLabelList(OVDeviceConnectLabel *entry);
    QList<OVDeviceConnectLabel *> barEntries() const;
    OVDeviceListWidget *dropDown() const;

public slots:
    void refreshDeviceDisplayName(const QString &modelIdentifier, const QString &serialNumber);
    void toggleFloatingWindow();
    void onclickedBtn();

signals:
    // The entry's base name (not the model identifier) and serial number.
    void sigSetCurrentDevice(QString deviceUUID, QString deviceSerialNumber);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OVDeviceConnectLabel *addBarEntry(OVDevice *device);

    QList<OVDeviceConnectLabel *> m_entries;
    QPushButton *m_arrow;
    QList<QPointer<OVDevice>> m_devices;
    QPointer<OVDeviceListWidget> m_dropDown;
    QHBoxLayout *m_layout;
};
