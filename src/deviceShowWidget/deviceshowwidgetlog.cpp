/*
 * Defines the folder's logging category; debug messages are off by default, info and above are on.
 */
#include "deviceshowwidgetlog.h"

Q_LOGGING_CATEGORY(lcDeviceShowWidget, "orvane.deviceshowwidget", QtInfoMsg)
