#pragma once

#include <QProcess>
#include <QString>

// A test peer's process: started, it prints "listening" once it serves; stopped, it is asked to end.
namespace PeerProcess {
// False, with why in error, when the peer ended or stayed silent instead.
bool waitForListening(QProcess &process, QString &error);
void stop(QProcess &process);
}
