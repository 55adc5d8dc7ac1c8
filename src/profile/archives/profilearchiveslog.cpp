#include "profilearchiveslog.h"

Q_LOGGING_CATEGORY(lcProfileArchives, "orvane.profilearchives", QtInfoMsg)
