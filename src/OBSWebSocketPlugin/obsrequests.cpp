#include "obswebsocketclient.h"

#include "obsrequestfield.h"

// Each row of obsrequesttable.h becomes a call that fills the request data field by field and sends it.
#define OBS_PARAM(type, key, rule) type
#define OBS_PUT(field, argument)                                                                   \
    if (!OBSRequestField::put(data, OBS_KEY field, OBSRequestField::OBS_RULE field, argument)) \
        return QString();
#define OBS_KEY(type, key, rule) key
#define OBS_RULE(type, key, rule) rule
#define OBS_SEND(type) return sendRequest(QStringLiteral(type), data, requestId);

#define OBS_REQUEST0(method, type)                          \
    QString OBSWebSocketClient::method(const QString &requestId) \
    {                                                            \
        QJsonObject data;                                        \
        OBS_SEND(type)                                           \
    }
#define OBS_REQUEST1(method, type, f1)                                      \
    QString OBSWebSocketClient::method(OBS_PARAM f1 a1, const QString &requestId) \
    {                                                                             \
        QJsonObject data;                                                         \
        OBS_PUT(f1, a1)                                                           \
        OBS_SEND(type)                                                            \
    }
#define OBS_REQUEST2(method, type, f1, f2)                                                   \
    QString OBSWebSocketClient::method(OBS_PARAM f1 a1, OBS_PARAM f2 a2, const QString &requestId) \
    {                                                                                              \
        QJsonObject data;                                                                          \
        OBS_PUT(f1, a1)                                                                            \
        OBS_PUT(f2, a2)                                                                            \
        OBS_SEND(type)                                                                             \
    }
#define OBS_REQUEST3(method, type, f1, f2, f3)                                                              \
    QString OBSWebSocketClient::method(OBS_PARAM f1 a1, OBS_PARAM f2 a2, OBS_PARAM f3 a3, const QString &requestId) \
    {                                                                                                               \
        QJsonObject data;                                                                                           \
        OBS_PUT(f1, a1)                                                                                             \
        OBS_PUT(f2, a2)                                                                                             \
        OBS_PUT(f3, a3)                                                                                             \
        OBS_SEND(type)                                                                                              \
    }
#define OBS_REQUEST4(method, type, f1, f2, f3, f4)                                                       \
    QString OBSWebSocketClient::method(OBS_PARAM f1 a1, OBS_PARAM f2 a2, OBS_PARAM f3 a3, OBS_PARAM f4 a4, \
                                       const QString &requestId)                                         \
    {                                                                                                    \
        QJsonObject data;                                                                                \
        OBS_PUT(f1, a1)                                                                                  \
        OBS_PUT(f2, a2)                                                                                  \
        OBS_PUT(f3, a3)                                                                                  \
        OBS_PUT(f4, a4)                                                                                  \
        OBS_SEND(type)                                                                                   \
    }
#define OBS_REQUEST5(method, type, f1, f2, f3, f4, f5)                                                   \
    QString OBSWebSocketClient::method(OBS_PARAM f1 a1, OBS_PARAM f2 a2, OBS_PARAM f3 a3, OBS_PARAM f4 a4, \
                                       OBS_PARAM f5 a5, const QString &requestId)                        \
    {                                                                                                    \
        QJsonObject data;                                                                                \
        OBS_PUT(f1, a1)                                                                                  \
        OBS_PUT(f2, a2)                                                                                  \
        OBS_PUT(f3, a3)                                                                                  \
        OBS_PUT(f4, a4)                                                                                  \
        OBS_PUT(f5, a5)                                                                                  \
        OBS_SEND(type)                                                                                   \
    }
#define OBS_REQUEST6(method, type, f1, f2, f3, f4, f5, f6)                                               \
    QString OBSWebSocketClient::method(OBS_PARAM f1 a1, OBS_PARAM f2 a2, OBS_PARAM f3 a3, OBS_PARAM f4 a4, \
                                       OBS_PARAM f5 a5, OBS_PARAM f6 a6, const QString &requestId)       \
    {                                                                                                    \
        QJsonObject data;                                                                                \
        OBS_PUT(f1, a1)                                                                                  \
        OBS_PUT(f2, a2)                                                                                  \
        OBS_PUT(f3, a3)                                                                                  \
        OBS_PUT(f4, a4)                                                                                  \
        OBS_PUT(f5, a5)                                                                                  \
        OBS_PUT(f6, a6)                                                                                  \
        OBS_SEND(type)                                                                                   \
    }

#include "obsrequesttable.h"

QString OBSWebSocketClient::setInputVolume(const QString &inputName, float volume, bool inDb, const QString &requestId)
{
    const QJsonObject data{{QStringLiteral("inputName"), inputName},
                           {inDb ? QStringLiteral("inputVolumeDb") : QStringLiteral("inputVolumeMul"), double(volume)}};
    return sendRequest(QStringLiteral("SetInputVolume"), data, requestId);
}
