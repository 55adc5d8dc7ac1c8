#include "testdeviceallowlist.h"

#include "canvaslog.h"
#include "testdevicesettings.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <utility>

namespace {
const QString listPath = QStringLiteral("/Custom/Test/TestDevice.json");
}

TestDeviceAllowList::TestDeviceAllowList(QObject *parent)
    : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        qCWarning(lcCanvas) << "TestDeviceAllowList: no answer in time";
        finish({});
    });
}

QString TestDeviceAllowList::url()
{
    const QString address = TestDeviceSettings::allowListAddress();
    if (address.isEmpty())
        return {};
    QString base = address;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + listPath;
}

bool TestDeviceAllowList::admits(const QByteArray &document, const QString &vid, const QString &pid,
                                 const QString &deviceId)
{
    const QJsonArray entries = QJsonDocument::fromJson(document).object().value(QLatin1String("DeviceList")).toArray();
    for (const QJsonValue &entry : entries) {
        const QJsonObject device = entry.toObject();
        if (device.value(QLatin1String("VID")).toString() == vid && device.value(QLatin1String("PID")).toString() == pid
            && device.value(QLatin1String("DeviceID")).toString() == deviceId)
            return true;
    }
    return false;
}

void TestDeviceAllowList::request(const QString &url, QObject *context, Answer answer, int timeLimitMs)
{
    if (!m_fetching && url == m_url && m_answered.isValid() && m_answered.elapsed() < reuseMs) {
        const QByteArray body = m_answer;
        QTimer::singleShot(0, context, [answer = std::move(answer), body] { answer(body); });
        return;
    }
    m_waiting.append({url, context, std::move(answer)});
    if (!m_fetching)
        fetch(url, timeLimitMs);
}

void TestDeviceAllowList::fetch(const QString &url, int timeLimitMs)
{
    m_fetching = true;
    m_url = url;
    m_timeLimitMs = timeLimitMs;
    const QUrl address(url);
    if (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")) {
        // Answered from the event loop like every other outcome.
        QTimer::singleShot(0, this, [this] { finish({}); });
        return;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > maxDocumentSize) {
            qCWarning(lcCanvas) << "TestDeviceAllowList: document too large";
            finish({});
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        const bool ok = m_reply && m_reply->error() == QNetworkReply::NoError;
        finish(ok ? m_reply->readAll() : QByteArray());
    });
    m_deadline.start(timeLimitMs);
}

void TestDeviceAllowList::finish(const QByteArray &body)
{
    if (!m_fetching)
        return;
    m_fetching = false;
    m_deadline.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    // Only a list that came is reused; after a failure the next greeting asks again.
    m_answer = body;
    if (body.isEmpty())
        m_answered.invalidate();
    else
        m_answered.start();
    // Those who asked for another address meanwhile get a fetch of their own.
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    for (const Waiting &entry : waiting) {
        if (entry.url != m_url)
            m_waiting.append(entry);
        else if (entry.context)
            entry.answer(body);
    }
    if (!m_waiting.isEmpty() && !m_fetching)
        fetch(m_waiting.first().url, m_timeLimitMs);
}
