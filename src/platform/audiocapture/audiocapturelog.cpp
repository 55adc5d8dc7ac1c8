#include "audiocapturelog.h"

Q_LOGGING_CATEGORY(lcAudioCapture, "orvane.audiocapture", QtInfoMsg)
