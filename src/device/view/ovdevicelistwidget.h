#pragma once

#include <QList>
#include <QWidget>

class OVDevice;
class OVDeviceConnectLabel;
class OVDeviceConnectListWidget;
class QGridLayout;

// The drop-down of the device list: every connected device, three in a row; the selected ones
// (at most three) are those shown in the bar.
class OVDeviceListWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxSelected = 3;

    OVDeviceListWidget(QWidget *parent, OVDeviceConnectListWidget *owner);

    void appendDevice(OVDevice *device);
    void removeDevice(OVDevice *device);
    void showDeviceListWidget();
    QList<OVDeviceConnectLabel *> entries() const;

public slots:
    void onclickedBtn();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    OVDeviceConnectListWidget *m_owner;
    QList<OVDevice *> m_devices;
    QList<OVDeviceConnectLabel *> m_entries;
    QGridLayout *m_grid;
    int m_selectedCount = 0;
    int m_columns = 3;
};
