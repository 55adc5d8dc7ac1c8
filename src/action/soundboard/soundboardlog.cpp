/*
 * Defines the soundboard's log category; debug messages are off by default.
 */
#include "soundboardlog.h"

Q_LOGGING_CATEGORY(lcSoundboard, "orvane.soundboard", QtInfoMsg)
