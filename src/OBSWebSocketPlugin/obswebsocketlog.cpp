/*
 * Defines the log category; debug messages are off by default.
 */
#include "obswebsocketlog.h"

Q_LOGGING_CATEGORY(lcObsWebSocket, "orvane.obswebsocketplugin", QtInfoMsg)
