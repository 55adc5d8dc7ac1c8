/*
 * Answers the requests of a test HTTP server with preset list JSON, drawn pictures or a 404, and
 * points the settings at that server. Call listen() before setting the answers, because the
 * placeholder is replaced with the server's address at that moment. Pictures are drawn and encoded
 * at their first request and then served from a hash, while the server's request log is turned
 * into text for comparison.
 */
#include "linksservicefixture.h"

#include "settingsfixture.h"
#include "testfiles.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

LinksServiceFixture::LinksServiceFixture()
{
    m_server.setHandler([this](const HttpTestServer::Request &request) { return answer(request); });
}

bool LinksServiceFixture::listen()
{
    if (!m_server.listen())
        return false;
    SettingsFixture::writeRaw("Services/LinksServiceBaseUrl", m_server.url());
    return true;
}

QString LinksServiceFixture::url(const QString &path) const
{
    return m_server.url(path);
}

void LinksServiceFixture::setDiscoveryAnswer(const QByteArray &json)
{
    // Works on a copy, because replace() edits in place; the stored text keeps the address known
    // at this call.
    m_discovery = QByteArray(json).replace("{server}", m_server.url().toUtf8());
}

void LinksServiceFixture::setTutorialAnswer(const QByteArray &json)
{
    m_tutorial = QByteArray(json).replace("{server}", m_server.url().toUtf8());
}

void LinksServiceFixture::setSilent(bool silent)
{
    m_silent = silent;
}

QByteArray LinksServiceFixture::fixture(const QString &name)
{
    return readFile(QStringLiteral(ORVANE_TEST_SOURCE_DIR "/navigation/fixtures/") + name);
}

QImage LinksServiceFixture::picture(const QString &name)
{
    const bool small = name.startsWith(QLatin1String("small"));
    QImage image(small ? 320 : 1280, small ? 180 : 720, QImage::Format_RGB32);
    // Takes the first run of digits, so "card12.png" gives 12; a name without digits gives 0.
    const int number = QRegularExpression("\\d+").match(name).captured().toInt();
    // Steps the hue by 47 degrees: number 1 gives 47, 2 gives 94 and 8 gives 376 - 360 = 16, so
    // neighbours differ in colour.
    image.fill(QColor::fromHsv((number * 47) % 360, 140, 170));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font;
    font.setPixelSize(image.height() / 2);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    return image;
}

HttpTestServer::Response LinksServiceFixture::answer(const HttpTestServer::Request &request) const
{
    HttpTestServer::Response response;
    // Drops the query, so "card1.png?v=1" is served as card1.png, and keeps "%2F" encoded, so it
    // does not split a name.
    const QString path = QUrl(QString::fromUtf8(request.path)).path(QUrl::FullyEncoded);
    if (path == QLatin1String("/getDiscoverLinkbyLang") || path == QLatin1String("/getManualLinkbyLang")) {
        response.silent = m_silent;
        response.headers = {{"Content-Type", "application/json"}};
        response.body = path.startsWith(QLatin1String("/getDiscover")) ? m_discovery : m_tutorial;
        return response;
    }
    if (path.startsWith(QLatin1String("/pictures/"))) {
        const QString name = path.mid(10);
        if (name.startsWith(QLatin1String("broken"))) {
            response.body = "not a picture";
            return response;
        }
        // operator[] adds an empty entry for a new name, and the buffer below writes the PNG
        // straight into it.
        QByteArray &encoded = m_pictures[name];
        if (encoded.isEmpty()) {
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            picture(name).save(&buffer, "PNG");
        }
        response.body = encoded;
        response.headers = {{"Content-Type", "image/png"}};
        return response;
    }
    response.status = 404;
    return response;
}

QStringList LinksServiceFixture::requestTargets() const
{
    QStringList targets;
    for (const HttpTestServer::Request &request : m_server.requests())
        targets << QString::fromUtf8(request.path);
    return targets;
}

void LinksServiceFixture::clearRequests()
{
    m_server.clearRequests();
}
