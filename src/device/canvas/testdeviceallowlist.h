#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QNetworkReply;

// The list of admitted test devices, a document of "DeviceList" entries with "VID", "PID" and
// "DeviceID" texts, fetched without blocking within a time limit. One fetch at a time: greetings
// that come while it runs share its answer, and greetings soon after reuse a list that came.
class TestDeviceAllowList : public QObject
{
    Q_OBJECT
public:
    static constexpr int fetchTimeLimitMs = 10000;
    static constexpr int reuseMs = 5000;
    static constexpr qint64 maxDocumentSize = 1024 * 1024;
    using Answer = std::function<void(const QByteArray &body)>;

    explicit TestDeviceAllowList(QObject *parent = nullptr);

    // The list's address from the settings; empty when none is configured.
    static QString url();
    // True when an entry's three texts equal the given ones exactly.
    static bool admits(const QByteArray &document, const QString &vid, const QString &pid, const QString &deviceId);

    // Answers once, from the event loop and while context lives: the body of the list at the
    // address, or an empty one on an error, an oversized document or the time limit.
    void request(const QString &url, QObject *context, Answer answer, int timeLimitMs = fetchTimeLimitMs);

private:
    struct Waiting
    {
        QString url;
        QPointer<QObject> context;
        Answer answer;
    };

    void fetch(const QString &url, int timeLimitMs);
    void finish(const QByteArray &body);

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    bool m_fetching = false;
    int m_timeLimitMs = fetchTimeLimitMs;
    QString m_url; // of the fetch that runs or last ran
    QByteArray m_answer;
    QElapsedTimer m_answered;
    QList<Waiting> m_waiting;
};
