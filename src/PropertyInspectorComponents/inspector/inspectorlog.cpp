#include "inspectorlog.h"

Q_LOGGING_CATEGORY(lcInspector, "orvane.inspector", QtInfoMsg)
