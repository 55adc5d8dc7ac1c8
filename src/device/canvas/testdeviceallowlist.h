#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkReply;

// The list of admitted test devices: fetched anew for each greeting, without blocking, within a
// time limit; a document of "DeviceList" entries with "VID", "PID" and "DeviceID" texts.
class TestDeviceAllowList : public QObject
{
    Q_OBJECT
public:
    static constexpr int fetchTimeLimitMs = 10000;
    static constexpr qint64 maxDocumentSize = 1024 * 1024;

    explicit TestDeviceAllowList(QObject *parent = nullptr);

    // The list's address from the settings; empty when none is configured.
    static QString url();
    // True when an entry's three texts equal the given ones exactly.
    static bool admits(const QByteArray &document, const QString &vid, const QString &pid, const QString &deviceId);

    // Emits finished once: the body, or an empty one on an error, an oversized document or the time limit.
    void fetch(const QString &url, int timeLimitMs = fetchTimeLimitMs);

signals:
    void finished(const QByteArray &body);

private:
    void finish(const QByteArray &body);

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    bool m_done = false;
};
