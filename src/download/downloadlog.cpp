#include "downloadlog.h"

Q_LOGGING_CATEGORY(lcDownload, "orvane.download", QtInfoMsg)
