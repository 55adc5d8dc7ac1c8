/*
 * Defines the log category of the video-platform code, debug messages off by default.
 */
#include "youtubelog.h"

Q_LOGGING_CATEGORY(lcYouTube, "orvane.youtube", QtInfoMsg)
