#include "desktoplog.h"

Q_LOGGING_CATEGORY(lcDesktop, "orvane.desktop", QtInfoMsg)
