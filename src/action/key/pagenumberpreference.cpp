/*
 * Stores one setting per device under a key joined from model and serial number, such as
 * "ShowPageNum/" followed by both.
 */
#include "pagenumberpreference.h"

#include "configfile.h"
#include "utilities.h"

namespace {
QString keyOf(const QString &model, const QString &serialNumber)
{
    return QStringLiteral("ShowPageNum/%1").arg(model + serialNumber);
}
}

bool PageNumberPreference::isShown(const QString &model, const QString &serialNumber)
{
    // setShown writes a Qt::CheckState number, 2 or 0, so the value is read as an integer and
    // compared with zero.
    return ConfigFile::value(keyOf(model, serialNumber), false).toInt() != 0;
}

bool PageNumberPreference::isShownForCurrentDevice()
{
    return isShown(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
}

void PageNumberPreference::setShown(const QString &model, const QString &serialNumber, bool shown)
{
    ConfigFile::setValue(keyOf(model, serialNumber), shown ? int(Qt::Checked) : int(Qt::Unchecked));
}
