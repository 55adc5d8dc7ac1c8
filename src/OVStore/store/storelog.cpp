#include "storelog.h"

Q_LOGGING_CATEGORY(lcStore, "orvane.store", QtInfoMsg)
