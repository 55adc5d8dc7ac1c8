#pragma once

#include <QString>

// Whether the page-goto keys of one device show their page number; kept per device (model and
// serial number) in the main settings file, off until the user turns it on.
namespace PageNumberPreference {
bool isShown(const QString &model, const QString &serialNumber);
// The setting of the device chosen as the current one.
bool isShownForCurrentDevice();
void setShown(const QString &model, const QString &serialNumber, bool shown);
}
