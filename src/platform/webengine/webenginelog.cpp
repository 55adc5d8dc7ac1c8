#include "webenginelog.h"

Q_LOGGING_CATEGORY(lcWebEngine, "orvane.webengine", QtInfoMsg)
