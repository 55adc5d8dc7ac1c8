#pragma once

#include <QMap>
#include <QString>

// The device-wide title style of one device: what a key state without its own style falls back to.
struct FontStyleGlobal
{
    QString TitleColor;
    QString FontFamily;
    int FontSize = 10;
    QString FontStyle;
    bool FontUnderline = false;
    QString TitleAlignment;
    bool ShowTitle = true;
};

// The per-device title styles of the run, keyed by model identifier followed by serial number;
// each read from the settings file on first need.
class FontStyleGlobalWidget
{
public:
    static QMap<QString, FontStyleGlobal> deviceFontStyleGlobal;
    // Reads the "<model>-<serial>-TitleStyle" group of the settings file (defaults for what is missing).
    static void insertDeviceFontStyleGlobal(const QString &model, const QString &serialNumber);
    // The entry of a device, read first when it is not in the map yet.
    static FontStyleGlobal styleOf(const QString &model, const QString &serialNumber);
};
