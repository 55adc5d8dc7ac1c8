#pragma once

#include <QJsonObject>
#include <QString>

class QWebSocket;

// A plugin of one action, filed with the plugin manager as start-up files the plugins it finds.
namespace FuzzPlugin {
// Writes the plugin's manifest, files it and launches it under a host-issued UUID, which it returns.
QString file(const QString &folderName, const QString &actionUUID);
// Hands the message to the plugin server as if the connection had sent it.
void send(QWebSocket &connection, const QJsonObject &message);
}
