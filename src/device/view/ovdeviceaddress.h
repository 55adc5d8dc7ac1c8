#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QWidget>

class QLineEdit;

// The network address a device is to use (MAC, IP address, mask, gateway): every edit is checked
// for the status icon and written at once to "OrvaneDeviceAddress.json" in the configuration folder.
class OVDeviceAddress : public QWidget
{
    Q_OBJECT
public:
    explicit OVDeviceAddress(QWidget *parent = nullptr);

    // The stored document; empty when the file is missing or unreadable.
    static QJsonDocument getDeviceAddress();
    // Replaces the file through a save file: the old file stays when it cannot be written.
    static bool saveDeviceAddress(QJsonObject &object);
    static bool saveDeviceAddress(QJsonDocument &document);
    // The computer's own addresses: the hardware address of its first network interface that has
    // one (empty when none), and its first IPv4 address other than the loopback one ("127.0.0.1"
    // when there is none).
    static QString getMAC();
    static QString getIP();

public slots:
    void macChanged(const QString &macString);
    void ipChanged(const QString &ipString);
    void maskChanged(const QString &maskString);
    void gatewayChanged(const QString &gatewayString);

private:
    QLineEdit *addRow(const QString &label, const QString &placeholder, const QRegularExpression &input,
                      const QString &actionName, const QString &value, bool valid);
    void store(const QString &key, const QString &text, const QString &actionName, bool valid);

    QRegularExpression m_macColons;
    QRegularExpression m_macHyphens;
    QRegularExpression m_ipv4;
};
