#include "editorslog.h"

Q_LOGGING_CATEGORY(lcEditors, "orvane.editors", QtInfoMsg)
