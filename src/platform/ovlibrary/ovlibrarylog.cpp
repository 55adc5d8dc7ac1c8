/*
 * Defines the library's logging category; debug messages are off by default.
 */
#include "ovlibrarylog.h"

Q_LOGGING_CATEGORY(lcOVLibrary, "orvane.ovlibrary", QtInfoMsg)
