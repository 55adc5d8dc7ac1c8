#pragma once

#include <QString>

// Texts that peers (plugins, pages, test devices, servers) send, made fit for a log line.
namespace PeerText {
constexpr int maxLogLength = 256;
// The text cut to maxLogLength characters, with the count of those left out.
QString cut(const QString &text, int length = maxLogLength);
}
