#pragma once

#include "tlstestpeer.h"

#include <QString>
#include <QStringList>

// What the tests of bounded fetches share: the endless peer (tests/tools/endlesspeer.py, through
// TlsTestPeer), the ways its answers never end, and what a client that stopped in time leaves.
namespace EndlessAnswers {
// The most this process may have held resident (VmHWM) after reading from the peer (with
// ProcessMemory::sanitizerSlackBytes() more under AddressSanitizer).
constexpr qint64 peakLimitBytes = qint64(300) * 1024 * 1024;
// The most the peer may have sent a client that stopped at a limit of at most 16 MiB, socket
// buffers included; the peer gives up on its own only at 768 MiB.
constexpr qint64 sentLimitBytes = qint64(64) * 1024 * 1024;

// "/endless/<name>", "/chunked/<name>" and "/announced/<name>".
QStringList paths(const QString &name);
// The bytes the peer sent for the path once that answer ended; -1 when none ended in time.
qint64 sentFor(const TlsTestPeer &peer, const QString &path, int timeoutMs = 20000);
// Why the fetch of the path did not stop in time, or empty: a peak over the limit, or a peer that
// sent more than a stopped client takes.
QString overrun(const TlsTestPeer &peer, const QString &path);
}
