#pragma once

#include <QByteArray>

// A whole-screen picture as the device takes it: turned a quarter turn counter-clockwise and
// encoded as JPEG; empty when the bytes are no picture.
QByteArray rotateAndConvertQByteArray(const QByteArray &bytes);
