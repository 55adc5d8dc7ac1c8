#pragma once

#include <QSize>
#include <QString>

// The message boxes of the media uploads, without a parent and with the one button OK.
namespace MediaMessages {
void error(const QString &title, const QString &text);
void information(const QString &text);
// "MakeSureDeviceConnedted".
void notConnected();
// "MakeSureImageResolutionIs" with the size the file must have.
void resolution(const QSize &size);
}
