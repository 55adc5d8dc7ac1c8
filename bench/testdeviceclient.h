#pragma once

// The benchmarks' test device on the line protocol, and their clock and percentiles. All times on
// CLOCK_MONOTONIC, which both Node's hrtime and std::chrono::steady_clock read.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[maybe_unused]] double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

// The test device: one socket, lines in, lines out.
class Device
{
public:
    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        if (!m_socket.waitForConnected(5000))
            return false;
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return true;
    }
    void send(const QJsonObject &line)
    {
        m_socket.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        m_socket.flush();
    }
    // The next line whose event is the given one, and its arrival time; an empty object on time-out.
    QJsonObject next(const QString &event, qint64 &arrivedNs, int timeoutMs = 5000)
    {
        return next([&](const QJsonObject &line) { return line.value("event").toString() == event; }, arrivedNs,
                    timeoutMs);
    }
    QJsonObject next(const std::function<bool(const QJsonObject &)> &wanted, qint64 &arrivedNs, int timeoutMs = 5000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            while (m_socket.canReadLine()) {
                const qint64 arrived = nowNs();
                const QJsonObject line = QJsonDocument::fromJson(m_socket.readLine()).object();
                if (wanted(line)) {
                    arrivedNs = arrived;
                    return line;
                }
            }
            // The allow-list server answers from this thread's event loop. That loop may read the
            // socket too: a line it brought in is taken before waiting for more.
            QCoreApplication::processEvents();
            if (!m_socket.canReadLine())
                m_socket.waitForReadyRead(5);
        }
        return {};
    }

    // Connects, greets as the key-pad of vid and pid and drops the display sent on attaching; false
    // with the reason on standard error.
    bool attach(quint16 port, const QString &vid, const QString &pid)
    {
        if (!connectTo(port)) {
            std::fprintf(stderr, "the test-device port does not answer\n");
            return false;
        }
        send({{"event", "hello"}, {"vid", vid}, {"pid", pid}, {"deviceId", "BENCH1"}});
        qint64 arrived = 0;
        if (next("passHello", arrived).isEmpty()) {
            std::fprintf(stderr, "no passHello\n");
            return false;
        }
        drain(1000);
        return true;
    }

    // Reads and drops what arrives for a while: the display sent on attaching.
    void drain(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents();
            m_socket.waitForReadyRead(5);
            m_socket.readAll();
        }
    }

private:
    QTcpSocket m_socket;
};

}
