#include "inputlog.h"

Q_LOGGING_CATEGORY(lcInput, "orvane.input", QtInfoMsg)
