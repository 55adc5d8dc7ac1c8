#include "applog.h"

Q_LOGGING_CATEGORY(lcApp, "orvane.app", QtInfoMsg)
