// A one-key hotkey pressed on a test device of the test-device program, 1,000 times: the time from
// the device's keyDown line to the key press arriving in a focused X window of this program.
// Needs an X display (xvfb-run). Presses are 5 ms apart at the least. Prints p50 and p99.
#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "roadprogram.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QTcpSocket>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
constexpr int presses = 1000;

// The steady clock never steps back or jumps when the wall clock is set, and the send and the
// arrival are both read from it in this process, so the two readings can be subtracted.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Takes the values by copy, so sorting leaves the caller's list in its order of arrival.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    // Nearest rank, rounded by the added 0.5: with 1,000 values p = 0.99 gives 0.99 * 999 + 0.5 =
    // 989.51, index 989, the 990th smallest. The test for an empty list comes first because size()
    // - 1 would wrap around on zero.
    return values.empty() ? -1 : values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

// A window that notes when each key press arrives. Under load Qt may flag a press as a repeat from
// the timing of the events alone; the window receives it all the same, so it counts.
class Target : public QWidget
{
public:
    // Overwritten by each press, so it belongs to the latest one and has to be read before the
    // next keyDown goes out.
    qint64 lastPressNs = 0;
    int pressCount = 0;
    int flaggedAsRepeat = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_A)
            return;
        lastPressNs = nowNs();
        ++pressCount;
        flaggedAsRepeat += event->isAutoRepeat() ? 1 : 0;
    }
};

bool placeHotkey()
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData main = store->createProfile(MainRoad::model, QString());
    const ProfileData page = store->getCurrentPageProfileData(main);
    const QPoint place = Utilities::getCoordinatesByLocation(MainRoad::model, 1);
    // Target counts only Qt::Key_A, so a hotkey that produces another key lets the first press run
    // into its deadline.
    const QJsonObject hotkey{
        {"UUID", "com.verrow.orvane.system.hotkey"},
        {"Settings", QJsonObject{{"Coalesce", true}, {"hotkeyRadioButtonIndex", 0},
                                 {"Hotkeys", QJsonArray{QJsonObject{{"VKeyCode", 0}}}}}},
        {"State", 0},
        {"States", QJsonArray{QJsonObject{}}}};
    // Actions are keyed by their place as "x,y", x first; a place of (2, 0) would give "2,0".
    if (!store->onInsertActions(page.profileName, page.profilePath,
                                QJsonObject{{QString("%1,%2").arg(place.x()).arg(place.y()), hotkey}}))
        return false;
    Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, QString(), QString());
    return store->flushManifests(); // on disk before the program reads it
}
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display: run it under xvfb-run\n");
        return 1;
    }

    HttpTestServer allowList;
    const quint16 port = MainRoad::listTestDevice(allowList, "BENCH1");
    if (port == 0)
        return 1;
    if (!placeHotkey())
        return 1;

    Target target;
    target.resize(200, 100);
    target.show();
    target.activateWindow();
    target.setFocus();
    QDeadlineTimer shown(5000);
    // X delivers key presses to the focused window, so the focus is awaited before the program is
    // started, for 5 s at most.
    while (!shown.hasExpired() && !target.hasFocus())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    OrvaneProcess orvane(environment.home());
    if (!orvane.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY))) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    QTcpSocket socket;
    QDeadlineTimer connecting(20000);
    // The program may not be listening yet, so refused attempts are repeated for up to 20 s. If
    // none succeeds, the greeting below never comes and the run ends there with the program's log.
    while (!connecting.hasExpired()) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(500))
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    // Turns off the joining of small writes; a short keyDown line could otherwise wait for the
    // acknowledgement of the line before it and add that wait to the latency.
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Compact JSON has no line breaks of its own, so the newline marks the end of a message. The
    // flush hands it to the system at once instead of at the next turn of the event loop.
    const auto send = [&socket](const QJsonObject &line) {
        socket.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        socket.flush();
    };
    send({{"event", "hello"}, {"vid", MainRoad::vid}, {"pid", MainRoad::pid}, {"deviceId", "BENCH1"}});
    QByteArray received;
    QDeadlineTimer greeting(20000);
    // The bytes are collected over all reads because the awaited word may arrive split between two
    // of them.
    while (!greeting.hasExpired() && !received.contains("clearAllDisplay")) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        socket.waitForReadyRead(5);
        received += socket.readAll();
    }
    if (!received.contains("clearAllDisplay")) {
        std::fprintf(stderr, "the test device was not accepted\n%s\n", qPrintable(orvane.logText()));
        return 1;
    }
    if (!waitForPreloadPage(orvane))
        std::fprintf(stderr, "no preload page: its start may fall inside the presses\n");

    std::vector<double> latencyMs;
    // Counts from 1 so that pressCount < i means that press i is still missing.
    for (int i = 1; i <= presses; ++i) {
        // Taken before the line is built, so the latency includes making the JSON and writing it
        // to the socket.
        const qint64 sent = nowNs();
        send({{"event", "keyDown"}, {"key", 1}});
        QDeadlineTimer deadline(5000);
        // Polls without sleeping, so the window stamps the press as soon as it can be handled, at
        // the price of a busy core. Reading the socket keeps the program's replies from piling up.
        while (target.pressCount < i && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            socket.readAll();
        }
        if (target.pressCount < i) {
            std::fprintf(stderr, "press %d did not arrive\n", i);
            return 1;
        }
        latencyMs.push_back(double(target.lastPressNs - sent) / 1e6);
        // The release goes out before the pause starts, and the pause keeps handling events, so
        // the window can take in the release before the next press.
        send({{"event", "keyUp"}, {"key", 1}});
        QDeadlineTimer gap(5);
        while (!gap.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            socket.readAll();
        }
    }
    std::printf("hotkey latency, device keyDown line to X key press, %d presses: p50 %.3f ms, p99 %.3f ms"
                " (%d flagged as repeats by Qt)\n",
                presses, percentile(latencyMs, 0.5), percentile(latencyMs, 0.99), target.flaggedAsRepeat);
    orvane.stop();
    return 0;
}
