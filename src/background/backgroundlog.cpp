/*
 * Defines the background code's logging category, which by default drops debug messages.
 */
#include "backgroundlog.h"

Q_LOGGING_CATEGORY(lcBackground, "orvane.background", QtInfoMsg)
