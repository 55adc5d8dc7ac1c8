#include "fuzzenvironment.h"

#include "ovcoreconfiguration.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QNetworkProxy>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include <cstdlib>

namespace {
// Takes every address the program asks the desktop to open.
class UrlSink : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &) {}
};

// The discard port: nothing listens there, so a request fails at once on this machine.
constexpr quint16 closedPort = 9;
// How long an input's threads get to end; a thread still there then counts as a lasting one.
constexpr int threadEndMs = 200;

qsizetype threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}
}

namespace FuzzEnvironment {
void start(int *argc, char ***argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("ORVANE_PLUGIN_PORT", "0", 1);
    // Qt's GStreamer media back end leaks the PulseAudio context its device monitor opens when the
    // canvas makes its sound player; the FFmpeg one opens none.
    ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    // The edition of the program, registered with the catalogue by the test environment.
    OVCoreConfiguration::setBuildEdition(QStringLiteral(ORVANE_EDITION));
    TestEnvironment::instance();
    // Never destroyed: the process ends inside libFuzzer, past Qt's own clean-up order.
    new QApplication(*argc, *argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", closedPort));
    static UrlSink sink;
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(scheme, &sink, "open");
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void quiesce()
{
    // The threads left after the last input: the program's lasting ones.
    static qsizetype lasting = -1;
    const QDeadlineTimer deadline(threadEndMs);
    qsizetype threads = 0;
    do {
        settle();
        // Joins the pool's threads too, so none is ending later.
        QThreadPool::globalInstance()->waitForDone(int(deadline.remainingTime()));
        threads = threadCount();
        if (lasting < 0 || threads <= lasting)
            break;
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    lasting = threads;
}
}

#include "fuzzenvironment.moc"
