#pragma once

#include <QByteArray>
#include <QString>

// The test device's setImage line for a key picture, byte for byte as the compact JSON document of
// it reads, with its line end; the picture's base64 text needs no escaping and goes in as it is, not
// through a JSON string. One of the key's last few texts again gives the line made for it then.
namespace TcpImageLine {
QByteArray setImage(const QString &context, int actionLocation, const QByteArray &base64ImageData);
}
