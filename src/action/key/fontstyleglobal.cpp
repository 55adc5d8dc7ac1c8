#include "fontstyleglobal.h"

#include "configfile.h"
#include "utilities.h"

QMap<QString, FontStyleGlobal> FontStyleGlobalWidget::deviceFontStyleGlobal;

void FontStyleGlobalWidget::insertDeviceFontStyleGlobal(const QString &model, const QString &serialNumber)
{
    const QString group = QString("%1-%2-TitleStyle").arg(model, serialNumber) + "/";
    FontStyleGlobal style;
    style.FontStyle = ConfigFile::value(group + "FontStyle", QString()).toString();
    style.TitleAlignment = ConfigFile::value(group + "TitleAlignment", "bottom").toString();
    style.FontUnderline = ConfigFile::value(group + "FontUnderline", false).toBool();
    style.FontFamily = ConfigFile::value(group + "FontFamily", Utilities::getSoftwareDefaultFontFamily()).toString();
    style.FontSize = ConfigFile::value(group + "FontSize", 10).toInt();
    style.ShowTitle = ConfigFile::value(group + "ShowTitle", true).toBool();
    style.TitleColor = ConfigFile::value(group + "TitleColor", "#ffffff").toString();
    deviceFontStyleGlobal.insert(model + serialNumber, style);
}

FontStyleGlobal FontStyleGlobalWidget::styleOf(const QString &model, const QString &serialNumber)
{
    const QString key = model + serialNumber;
    if (!deviceFontStyleGlobal.contains(key))
        insertDeviceFontStyleGlobal(model, serialNumber);
    return deviceFontStyleGlobal.value(key);
}
