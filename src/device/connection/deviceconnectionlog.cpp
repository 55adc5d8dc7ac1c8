#include "deviceconnectionlog.h"

Q_LOGGING_CATEGORY(lcDeviceConnection, "orvane.deviceconnection", QtInfoMsg)
