/*
 * Defines the canvas logging category, with debug messages off by default.
 */
#include "canvaslog.h"

Q_LOGGING_CATEGORY(lcCanvas, "orvane.canvas", QtInfoMsg)
