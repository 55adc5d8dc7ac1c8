#pragma once

#include "obswebsocketclient.h"

#include <QList>
#include <functional>

// One request call and the message it must send: its request type and its exact "requestData".
struct GoldenRequest {
    const char *name;
    std::function<QString(OBSWebSocketClient &, const QString &)> call;
    const char *requestType;
    const char *requestData; // compact JSON
};

// Every request call of OBSWebSocketClient, with arguments that show its omission rules.
const QList<GoldenRequest> &goldenRequests();
