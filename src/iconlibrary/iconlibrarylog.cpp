/*
 * Defines the icon library's log category, which drops debug messages by default.
 */
#include "iconlibrarylog.h"

Q_LOGGING_CATEGORY(lcIconLibrary, "orvane.iconlibrary", QtInfoMsg)
