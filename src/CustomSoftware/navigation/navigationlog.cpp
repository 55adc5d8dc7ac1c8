/*
 * Defines the navigation logging category, with debug messages off by default.
 */
#include "navigationlog.h"

Q_LOGGING_CATEGORY(lcNavigation, "orvane.navigation", QtInfoMsg)
