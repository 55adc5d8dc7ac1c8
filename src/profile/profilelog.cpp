#include "profilelog.h"

Q_LOGGING_CATEGORY(lcProfile, "orvane.profile", QtInfoMsg)
