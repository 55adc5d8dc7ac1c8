/*
 * Turns an OBS answer into a client signal. handleRequestResponse splits the message body into
 * request id, type and status, sends a refusal out as sigRequestFailed, and otherwise looks the
 * type up in a table of lambdas. The matching lambda decodes the payload and emits its typed
 * signal. The request id travels through unchanged, so that a receiver can pair the answer with
 * its question. Supporting a further answer takes a table entry and a signal on the client; the
 * dispatch code stays as it is.
 */
#include "obswebsocketclient.h"
#include "obswebsocketlog.h"

#include "obsjson.h"

#include <QHash>
#include <functional>

using namespace OBSJson;

namespace {
// Decodes one answer: the request id, the "responseData" object and the whole message text.
using ResponseEmitter =
    std::function<void(OBSWebSocketClient *, const QString &, const QJsonObject &, const QString &)>;

// The answers that become signals, by request type.
const QHash<QString, ResponseEmitter> &responseEmitters()
{
    using C = OBSWebSocketClient;
    using O = QJsonObject;
    // Built on the first call and kept until the program ends. The lambdas capture nothing and get
    // the client as an argument, so the one table serves whichever client calls.
    static const QHash<QString, ResponseEmitter> emitters{
        {"GetVersion", [](C *c, const QString &id, const O &, const QString &m) { emit c->sigGetVersion(id, OBSVersion(m)); }},
        {"GetRecordDirectory",
         [](C *c, const QString &id, const O &d, const QString &) {
             emit c->sigGetRecordDirectory(id, text(d, "recordDirectory"));
         }},
        {"GetStreamStatus",
         [](C *c, const QString &id, const O &, const QString &m) { emit c->sigGetStreamStatus(id, OBSOutputStatus(m)); }},
        {"GetRecordStatus",
         [](C *c, const QString &id, const O &, const QString &m) { emit c->sigGetRecordStatus(id, OBSOutputStatus(m)); }},
        {"GetReplayBufferStatus",
         [](C *c, const QString &id, const O &d, const QString &) {
             emit c->sigGetReplayBufferStatus(id, boolean(d, "outputActive"));
         }},
        {"GetVirtualCamStatus",
         [](C *c, const QString &id, const O &d, const QString &) {
             emit c->sigGetVirtualCamStatus(id, boolean(d, "outputActive"));
         }},
        {"GetStudioModeEnabled",
         [](C *c, const QString &id, const O &d, const QString &) {
             emit c->sigGetStudioModeEnabled(id, boolean(d, "studioModeEnabled"));
         }},
        {"GetSceneCollectionList",
         [](C *c, const QString &id, const O &d, const QString &) {
             // The current collection goes out along with the names, so a receiver needs no second
             // request to know which of them is active.
             emit c->sigGetSceneCollectionList(id, text(d, "currentSceneCollectionName"),
                                               textList(d, "sceneCollections"));
         }},
        {"GetSceneList", [](C *c, const QString &id, const O &, const QString &m) { emit c->sigGetSceneList(id, OBSScenes(m)); }},
        {"GetSceneItemList",
         [](C *c, const QString &id, const O &d, const QString &) {
             // Same payload key as the group answer below; the separate signals let a receiver
             // tell a scene's items from a group's members.
             emit c->sigGetSceneItemList(id, OBSSceneItem::listFrom(array(d, "sceneItems")));
         }},
        {"GetGroupSceneItemList",
         [](C *c, const QString &id, const O &d, const QString &) {
             emit c->sigGetGroupSceneItemList(id, OBSSceneItem::listFrom(array(d, "sceneItems")));
         }},
        {"GetInputList",
         [](C *c, const QString &id, const O &d, const QString &) {
             QList<OBSInput> inputs;
             // An element that is not an object becomes an empty one through toObject, so the list
             // keeps the length of the array.
             for (const QJsonValue &element : array(d, "inputs"))
                 inputs.append(OBSInput(element.toObject()));
             emit c->sigGetInputList(id, inputs);
         }},
        {"GetInputMute",
         [](C *c, const QString &id, const O &d, const QString &) {
             emit c->sigGetInputMute(id, boolean(d, "inputMuted"));
         }},
        {"GetGroupList",
         [](C *c, const QString &id, const O &d, const QString &) { emit c->sigGetGroupList(id, textList(d, "groups")); }},
        {"GetInputKindList",
         [](C *c, const QString &id, const O &d, const QString &) {
             emit c->sigGetInputKindList(id, textList(d, "inputKinds"));
         }},
        {"GetTransitionKindList",
         [](C *c, const QString &id, const O &d, const QString &) {
             emit c->sigGetTransitionKindList(id, textList(d, "transitionKinds"));
         }},
        {"GetSceneTransitionList",
         [](C *c, const QString &id, const O &, const QString &m) {
             // Decoded from the whole message text, whereas the next entry hands over just the
             // "responseData" object; the constructors expect different input.
             emit c->sigGetSceneTransitionList(id, OBSTransition(m));
         }},
        {"GetCurrentSceneTransition",
         [](C *c, const QString &id, const O &d, const QString &) {
             emit c->sigGetCurrentSceneTransition(id, OBSTransitionSettings(d));
         }},
    };
    return emitters;
}
}

void OBSWebSocketClient::handleRequestResponse(const QString &message)
{
    const QJsonObject body = messageBody(message);
    const QString requestId = text(body, QStringLiteral("requestId"));
    const QString requestType = text(body, QStringLiteral("requestType"));
    // The outcome is judged before the payload is touched, so the emitters run just for answers
    // OBS reports as successful.
    const QJsonObject status = object(body, QStringLiteral("requestStatus"));
    if (!boolean(status, QStringLiteral("result"))) {
        const int code = integer(status, QStringLiteral("code"));
        const QString comment = text(status, QStringLiteral("comment"));
        qCWarning(lcObsWebSocket).noquote() << "OBS refused" << requestType << "with code" << code << comment;
        // The request id goes out with the refusal too, which lets OBSSceneCache drop the context
        // it holds for that question. The return keeps a refused request from also emitting its
        // typed signal.
        emit sigRequestFailed(requestId, requestType, code, comment);
        return;
    }
    // A type without an entry is dropped silently, as not every answer has a signal. Comparing the
    // two iterators is valid because both calls return the same static hash.
    const auto emitter = responseEmitters().constFind(requestType);
    if (emitter != responseEmitters().constEnd())
        (*emitter)(this, requestId, object(body, QStringLiteral("responseData")), message);
}
