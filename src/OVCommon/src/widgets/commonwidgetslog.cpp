#include "commonwidgetslog.h"

Q_LOGGING_CATEGORY(lcCommonWidgets, "orvane.ovcommonwidgets", QtInfoMsg)
