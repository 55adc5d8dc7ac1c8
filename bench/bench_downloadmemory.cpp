// The downloader's memory against servers that announce large files, on a server of its own process
// (Python) that sends zeros as fast as loopback takes them. Four streams each:
//   - a 50 GB file announced with ranges, under the default cap (4 GiB): refused before any GET;
//   - a file of the given size (2 GiB by default) announced with ranges and sent in full: it is
//     written as it arrives;
//   - the same file whose parts each send without end past their ranges: the download fails.
// Reports the peak resident memory of this process (VmHWM) above what it held before, and what is
// left on disk. Target: peak under 300 MB.
//   bench_downloadmemory [MiB]
#include "configfile.h"
#include "downloader.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {
// HEAD: the announced length with ranges. GET with a range: zeros for that range, or in "endless"
// mode zeros without a length until the connection is closed.
const char serverScript[] = R"PY(
import http.server, socketserver, sys
length = int(sys.argv[1]); endless = sys.argv[2] == 'endless'
block = bytes(1 << 20)
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def log_message(self, *args): pass
    def do_HEAD(self):
        self.send_response(200)
        self.send_header('Content-Length', str(length))
        self.send_header('Accept-Ranges', 'bytes')
        self.end_headers()
    def do_GET(self):
        first, last = 0, length - 1
        asked = self.headers.get('Range', '')
        if asked.startswith('bytes='):
            a, _, b = asked[6:].partition('-')
            first = int(a)
            last = int(b) if b else length - 1
        self.send_response(206)
        self.send_header('Content-Range', 'bytes %d-%d/%d' % (first, last, length))
        if endless:
            self.send_header('Connection', 'close')
        else:
            self.send_header('Content-Length', str(last - first + 1))
        self.end_headers()
        left = last - first + 1
        try:
            while endless or left > 0:
                n = len(block) if endless else min(left, len(block))
                self.wfile.write(block[:n])
                left -= n
        except (BrokenPipeError, ConnectionResetError):
            pass
class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
server = Server(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Resets the peak so that each case reports its own.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qint64 leftOnDisk(const QString &folder)
{
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        bytes += file.size();
    return bytes;
}

void runCase(const char *name, qint64 announced, bool endless, const QString &folder)
{
    QProcess server;
    server.start(QStringLiteral("python3"),
                 {"-c", serverScript, QString::number(announced), endless ? "endless" : "exact"});
    if (!server.waitForReadyRead(10000)) {
        std::printf("%s: the server did not start\n", name);
        return;
    }
    const int port = server.readLine().trimmed().toInt();
    resetPeak();
    const long before = statusKiB("VmRSS:");
    Downloader downloader;
    QElapsedTimer clock;
    clock.start();
    const quint64 got = downloader.readyToDownload(QString("http://127.0.0.1:%1/file").arg(port),
                                                   folder + "/file.bin", 4);
    const double seconds = double(clock.elapsed()) / 1000.0;
    const long peak = statusKiB("VmHWM:");
    std::printf("%s: %s in %.1f s, peak resident memory %.0f MiB above the %.0f MiB before, %.1f MiB on disk after\n",
                name, got > 0 ? "downloaded" : "not downloaded", seconds, double(peak - before) / 1024.0,
                double(before) / 1024.0, double(leftOnDisk(folder)) / (1024.0 * 1024.0));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    server.kill();
    server.waitForFinished();
}
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const qint64 mib = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 2048;
    const QString folder = environment.home() + "/downloads";
    QDir().mkpath(folder);
    std::printf("cap (Download/MaxSize): %lld bytes\n", ConfigFile::value("Download/MaxSize", 4LL << 30).toLongLong());
    runCase("50 GB announced, 4 streams", 50LL * 1000 * 1000 * 1000, false, folder);
    runCase(qPrintable(QString("%1 MiB announced and sent, 4 streams").arg(mib)), mib << 20, false, folder);
    runCase(qPrintable(QString("%1 MiB announced, parts sent without end").arg(mib)), mib << 20, true, folder);
    return 0;
}
