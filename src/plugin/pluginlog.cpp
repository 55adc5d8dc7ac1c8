#include "pluginlog.h"

Q_LOGGING_CATEGORY(lcPlugin, "orvane.plugin", QtInfoMsg)
