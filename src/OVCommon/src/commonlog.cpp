/*
 * Defines the library's logging category; debug messages are off by default.
 */
#include "commonlog.h"

Q_LOGGING_CATEGORY(lcCommon, "orvane.ovcommon", QtInfoMsg)
