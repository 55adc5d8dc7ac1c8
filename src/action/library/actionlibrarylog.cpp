/*
 * Defines the library's logging category, with debug messages off by default.
 */
#include "actionlibrarylog.h"

Q_LOGGING_CATEGORY(lcActionLibrary, "orvane.actionlibrary", QtInfoMsg)
