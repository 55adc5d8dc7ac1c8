#include "settingswindowlog.h"

Q_LOGGING_CATEGORY(lcSettingsWindow, "orvane.settingswindow", QtInfoMsg)
