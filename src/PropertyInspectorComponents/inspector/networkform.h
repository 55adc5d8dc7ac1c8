#pragma once

#include "inspectorform.h"

class OVTextEdit;
class QLabel;
class QLineEdit;

// The network packet action's form: the IPv4 address, the port and the bytes as hexadecimal pairs
// (stored up to the data limit). Only a whole address and a port of 0 to 65535 are stored.
class NetworkForm : public InspectorForm
{
    Q_OBJECT
public:
    static constexpr int packetLengthLimit = 256;

    NetworkForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    void networkIPChanged(const QString &ip);
    void networkPortChanged(const QString &port);
    void networkPacketChanged();

    QLineEdit *m_address;
    QLineEdit *m_port;
    OVTextEdit *m_packet;
    QLabel *m_counter;
};
