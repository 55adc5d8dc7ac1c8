/*
 * Defines the transcoders' shared log category, with debug messages off by default.
 */
#include "transcodelog.h"

Q_LOGGING_CATEGORY(lcTranscode, "orvane.transcode", QtInfoMsg)
