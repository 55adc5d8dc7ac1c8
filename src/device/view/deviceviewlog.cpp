#include "deviceviewlog.h"

Q_LOGGING_CATEGORY(lcDeviceView, "orvane.deviceview", QtInfoMsg)
