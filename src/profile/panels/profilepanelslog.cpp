/*
 * Defines the panels' logging category; its debug messages are off by default.
 */
#include "profilepanelslog.h"

Q_LOGGING_CATEGORY(lcProfilePanels, "orvane.profilepanels", QtInfoMsg)
