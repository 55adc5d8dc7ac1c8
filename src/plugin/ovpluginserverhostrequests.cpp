// Answers to plugins' host requests (screenshots, audio levels, the signed-in user's information)
// and the messages to a keyboard-type device's web page.
#include "ovpluginserver.h"
#include "pluginlog.h"

#include "audiocapturer.h"
#include "audiolevelreducer.h"
#include "ovhttprequest.h"
#include "ovpluginmanager.h"
#include "screencapturer.h"
#include "simplespectrumanalyzer.h"
#include "socketstate.h"
#include "userloginstate.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QUrlQuery>

namespace {
const char *const tokenLoginPath = "/auth/token_login";

QString tokenLoginAddress(const QString &base, const QString &token)
{
    const QString now = QString::number(QDateTime::currentMSecsSinceEpoch());
    QUrl url(base + tokenLoginPath);
    QUrlQuery query;
    query.addQueryItem("token", QString::fromLatin1(QUrl::toPercentEncoding(token)));
    query.addQueryItem("nonce", now);
    query.addQueryItem("timestamp", now);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// The access token and its lifetime from a token-login answer; empty and 0 where unusable.
QPair<QString, int> parseTokenAnswer(const QString &body)
{
    const QJsonObject answer = QJsonDocument::fromJson(body.toUtf8()).object();
    const QJsonValue expires = answer.value("expires_in");
    const double seconds = expires.toDouble();
    const bool whole = expires.isDouble() && seconds == double(qint64(seconds)) && seconds >= INT_MIN
                       && seconds <= INT_MAX;
    return {answer.value("access_token").toString(), whole ? int(seconds) : 0};
}
}

void OVPluginServer::onScreenCaptured(const QByteArray &image)
{
    while (!screenshotRequestSockets.isEmpty()) {
        const QPointer<QWebSocket> socket = screenshotRequestSockets.takeFirst();
        if (socket)
            onGetScreenCapture(socket, image);
    }
}

void OVPluginServer::onGetScreenCapture(QPointer<QWebSocket> socket, const QByteArray &image)
{
    const QJsonObject message{{"event", "getScreenshot"}, {"payload", QJsonObject{{"image", QString::fromUtf8(image)}}}};
    onGetScreenCapture(socket, QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void OVPluginServer::onGetScreenCapture(QPointer<QWebSocket> socket, const QString &message)
{
    sendToRegistered(socket, message);
}

void OVPluginServer::sendToRegistered(const QPointer<QWebSocket> &socket, const QString &message)
{
    if (OVPluginManager::isInstancePointerRelease())
        return;
    const PluginCode entry = OVPluginManager::instance()->getPluginCode(socket);
    if (!entry.socket || !entry.registered || !SocketState::isReachable(entry.socket))
        return;
    entry.socket->sendTextMessage(message);
}

void OVPluginServer::onSpectrumDataUpdated(const QList<float> &Lspectrum, const QList<float> &Rspectrum, float,
                                           int)
{
    const auto levels = levelReducer->reduce(Lspectrum, Rspectrum, spectrumAnalyzer->systemVolume());
    if (levels)
        emit audioCapturer->sigCaptureComplete(levels->first, levels->second);
}

void OVPluginServer::onAudioLevels(double left, double right)
{
    while (!volumeRequestSockets.isEmpty()) {
        const QPointer<QWebSocket> socket = volumeRequestSockets.takeFirst();
        if (socket)
            onGetSystemAudioVolume(socket, left, right);
    }
}

void OVPluginServer::onGetSystemAudioVolume(QPointer<QWebSocket> socket, double left, double right)
{
    const QJsonObject message{{"event", "getSystemAudioVolume"},
                              {"payload", QJsonObject{{"leftChannel", QJsonObject{{"volume", left}}},
                                                      {"rightChannel", QJsonObject{{"volume", right}}}}}};
    onGetSystemAudioVolume(socket, QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void OVPluginServer::onGetSystemAudioVolume(QPointer<QWebSocket> socket, const QString &message)
{
    sendToRegistered(socket, message);
}

void OVPluginServer::sendUserInfo(QPointer<QWebSocket> socket, const QString &accessToken, int expiresIn)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    QJsonObject payload;
    if (UserLoginState::isLoginState) {
        payload = QJsonObject{
            {"expires_in", expiresIn},
            {"token", accessToken},
            {"loginImageUrl", UserLoginState::loginImageUrl},
            {"loginName", UserLoginState::loginName},
            {"loginID", QString::fromLatin1(QCryptographicHash::hash(UserLoginState::loginID.toUtf8(),
                                                                     QCryptographicHash::Md5)
                                                .toHex())},
        };
    }
    sendJson(socket, QJsonObject{{"event", "sendUserInfo"}, {"payload", payload}});
}

void OVPluginServer::requestAccessToken(std::function<void(const QString &, int)> answer)
{
    const QString token = Utilities::getUserTokenDecryptECB();
    if (!UserLoginState::isLoginState || token.isEmpty()) {
        answer(QString(), 0);
        return;
    }
    auto *request = new OVHttpRequest(this);
    const QString primary = tokenLoginAddress(Utilities::getAIServiceBaseUrl(), token);
    // A failed primary request is followed by the fallback; its own completion is not an answer.
    connect(request, &OVHttpRequest::onHttpRequestReturnError, this,
            [request, primary](const QString &address, QNetworkReply::NetworkError error) {
                if (address != primary)
                    return;
                // The error text repeats the address, which carries the user's token: only the code.
                qCWarning(lcPlugin) << "The AI service's token login failed with" << error << "; trying the fallback";
                request->getHttpRequest_zdy(
                    tokenLoginAddress(Utilities::getAIServiceFallbackBaseUrl(), Utilities::getUserTokenDecryptECB()));
            });
    connect(request, &OVHttpRequest::onHttpRequestReturn, this,
            [request, answer](const QString &, const QString &, const QString &, const QString &body) {
                const QPair<QString, int> parsed = parseTokenAnswer(body);
                answer(parsed.first, parsed.second);
                request->deleteLater();
            });
    request->getHttpRequest_zdy(primary);
}

void OVPluginServer::sendUserInfo(QPointer<QWebSocket> socket)
{
    if (!SocketState::isReachable(socket) || OVPluginManager::isInstancePointerRelease()
        || OVPluginManager::instance()->getPluginCode(socket).isPropertyInspector)
        return;
    requestAccessToken([this, socket](const QString &accessToken, int expiresIn) {
        sendUserInfo(socket, accessToken, expiresIn);
    });
}

void OVPluginServer::sendUserInfo()
{
    requestAccessToken([this](const QString &accessToken, int expiresIn) {
        if (OVPluginManager::isInstancePointerRelease())
            return;
        const QHash<QString, PluginCode> entries = OVPluginManager::instance()->getAllPluginCode();
        for (const PluginCode &entry : entries) {
            if (!entry.isPropertyInspector && entry.registered)
                sendUserInfo(entry.socket, accessToken, expiresIn);
        }
    });
}

void OVPluginServer::sendToWebPage(const QPointer<QWebSocket> &socket, const QJsonObject &message)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    sendJson(socket, message);
}

void OVPluginServer::onKeyBoardDeviceConnect(int pid, int vid, QWebSocket *socket)
{
    if (pid != -1)
        keyBoardDevicePid = pid;
    if (vid != -1)
        keyBoardDeviceVid = vid;
    if (keyBoardDevicePid == -1 && keyBoardDeviceVid == -1)
        return;
    const QPointer<QWebSocket> target = socket ? QPointer<QWebSocket>(socket) : webConnectSocket;
    sendToWebPage(target, QJsonObject{{"event", "keyBoardDeviceConnect"}, {"pid", keyBoardDevicePid},
                                      {"vid", keyBoardDeviceVid}});
}

void OVPluginServer::onDeviceSendToWeb(const QByteArray &data, QPointer<QWebSocket> socket)
{
    sendToWebPage(socket, QJsonObject{{"event", "onDeviceSendToWeb"}, {"command", QString::fromLatin1(data.toBase64())}});
}

void OVPluginServer::onDeviceSendToWeb(const QByteArray &data)
{
    onDeviceSendToWeb(data, webConnectSocket);
}

void OVPluginServer::sendChangeWebPage(QWebSocket *socket, int page)
{
    sendToWebPage(socket, QJsonObject{{"event", "changeWebPage"}, {"page", page}});
}
