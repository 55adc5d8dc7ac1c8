#include "webviewlog.h"

Q_LOGGING_CATEGORY(lcWebView, "orvane.webview", QtInfoMsg)
