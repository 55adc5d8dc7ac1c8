#include "storecachelog.h"

Q_LOGGING_CATEGORY(lcStoreCache, "orvane.ovstorecache", QtInfoMsg)
