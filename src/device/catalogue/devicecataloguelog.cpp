#include "devicecataloguelog.h"

Q_LOGGING_CATEGORY(lcDeviceCatalogue, "orvane.devicecatalogue", QtInfoMsg)
