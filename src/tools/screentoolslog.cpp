/*
 * Defines the screen tools' log category, with debug messages off by default.
 */
#include "screentoolslog.h"

Q_LOGGING_CATEGORY(lcScreenTools, "orvane.screentools", QtInfoMsg)
