#pragma once

#include <QPointer>
#include <QString>

class OVDeviceDisplayWidget;
class QByteArray;
class QTcpSocket;

// The view's TCP test device: the one attached client (not owned) and the lines the view sends to it.
class ViewTcpClient
{
public:
    explicit ViewTcpClient(OVDeviceDisplayWidget &view);

    // A client took the device over: the connection help goes, the client is greeted, every key's own
    // image sends go to it too, and the whole display follows.
    void attach(QTcpSocket *socket, const QString &vid, const QString &pid, const QString &deviceId);
    // The client went: the keys stop sending to it.
    void detach();
    QTcpSocket *client() const;
    // One message line to the attached client; nothing without one (the server may have deleted it).
    void send(const QByteArray &message);
    // The event line {"event": event}.
    void sendEvent(const QString &event);
    // A key's picture line for the key at the location.
    void sendImage(const QString &actionID, int location, const QByteArray &base64ImageData);

private:
    // Routes every key's own image sends to the view's image slot, or stops doing so.
    void forwardKeyImages(bool forward);

    OVDeviceDisplayWidget &m_view;
    QPointer<QTcpSocket> m_client;
    QString m_vid;
    QString m_pid;
    QString m_deviceId;
};
