/*
 * Defines the logging category of the media code, which by default drops messages below info
 * level.
 */
#include "devicemedialog.h"

Q_LOGGING_CATEGORY(lcDeviceMedia, "orvane.devicemedia", QtInfoMsg)
