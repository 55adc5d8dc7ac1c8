#include "systemlog.h"

Q_LOGGING_CATEGORY(lcSystem, "orvane.system", QtInfoMsg)
