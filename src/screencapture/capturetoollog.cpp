/*
 * Defines the capture tool's logging category, with debug messages off by default.
 */
#include "capturetoollog.h"

Q_LOGGING_CATEGORY(lcCaptureTool, "orvane.screencapturetool", QtInfoMsg)
