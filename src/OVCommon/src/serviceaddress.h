#pragma once

#include <QUrl>

// The rule for the addresses of outside services the program talks to on the user's behalf: https
// anywhere, plain http only to this machine.
namespace ServiceAddress {
// True for an https address with a host, or an http address whose host is a loopback address or "localhost".
bool isAllowed(const QUrl &address);
}
