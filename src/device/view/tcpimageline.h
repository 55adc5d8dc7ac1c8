#pragma once

#include <QByteArray>
#include <QString>

// The test device's setImage line for a key picture, byte for byte as the compact JSON document of
// it reads; the picture's base64 text needs no escaping and goes in as it is, not through a JSON string.
namespace TcpImageLine {
QByteArray setImage(const QString &context, int actionLocation, const QByteArray &base64ImageData);
}
