/*
 * Info messages and above are logged by default; debug needs a logging rule.
 */
#include "customsoftwarelog.h"

Q_LOGGING_CATEGORY(lcCustomSoftware, "orvane.customsoftware", QtInfoMsg)
