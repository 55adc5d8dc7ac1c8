#include "pagenumberpreference.h"

#include "configfile.h"

namespace {
QString keyOf(const QString &model, const QString &serialNumber)
{
    return QStringLiteral("ShowPageNum/%1").arg(model + serialNumber);
}
}

bool PageNumberPreference::isShown(const QString &model, const QString &serialNumber)
{
    return ConfigFile::value(keyOf(model, serialNumber), false).toInt() != 0;
}

void PageNumberPreference::setShown(const QString &model, const QString &serialNumber, bool shown)
{
    ConfigFile::setValue(keyOf(model, serialNumber), shown ? int(Qt::Checked) : int(Qt::Unchecked));
}
