#include "audiocapturer.h"

AudioCapturer::AudioCapturer(QObject *parent) : QObject(parent) {}
