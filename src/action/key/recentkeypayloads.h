#pragma once

#include "devicedatasheet.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The device records of the key pictures encoded lately, found again by their pixels, so that a key
// showing one of a few pictures in turn (a plugin's on and off pictures, a pressed look) encodes each
// once. Bounded by the bytes of the pictures kept; thread-safe.
namespace RecentKeyPayloads {

// The record of the picture for the model within cap bytes, turned as the preferences say:
// remembered, or encoded and remembered.
QByteArray encoded(const QString &model, const QImage &picture, int cap, const KeyImagePreferences &preferences);
}
