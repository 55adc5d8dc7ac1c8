/*
 * Defines the logging category for screen capture, which shows info messages and above by default.
 */
#include "screencapturelog.h"

Q_LOGGING_CATEGORY(lcScreenCapture, "orvane.screencapture", QtInfoMsg)
