/*
 * Defines the update code's log category; debug messages are off by default.
 */
#include "updatelog.h"

Q_LOGGING_CATEGORY(lcUpdate, "orvane.update", QtInfoMsg)
