#include "actionkeylog.h"

Q_LOGGING_CATEGORY(lcActionKey, "orvane.actionkey", QtInfoMsg)
