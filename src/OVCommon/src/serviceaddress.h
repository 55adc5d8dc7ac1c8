#pragma once

#include <QUrl>

// The rule for the addresses of outside services the program talks to on the user's behalf: https
// anywhere, plain http only to this machine.
namespace ServiceAddress {
// True for an https address with a host, or an http address whose host is a loopback address or "localhost".
bool isAllowed(const QUrl &address);
// True for an address whose host is under ".invalid", the name reserved for hosts that never
// resolve: a placeholder in a build that knows no such server, not a server to reach.
bool isPlaceholder(const QUrl &address);
}
