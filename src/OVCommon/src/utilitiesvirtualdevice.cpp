#include "utilities.h"

#include "configfile.h"

namespace {
int limitedRows(int value) { return qBound(1, value, 8); }
int limitedKeySize(int value) { return qBound(50, value, 100); }
int limitedOpacity(int value) { return qBound(10, value, 100); }

QColor colorOr(const QString &text, const QColor &fallback)
{
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color : fallback;
}
}

VirtualOrvaneConfig Utilities::getVirtualOrvaneConfig()
{
    const QVariantMap values = ConfigFile::groupValues("VirtualOrvane");
    VirtualOrvaneConfig config;
    config.Added = values.value("Added", config.Added).toBool();
    config.Rows = limitedRows(values.value("Rows", config.Rows).toInt());
    config.Columns = limitedRows(values.value("Columns", config.Columns).toInt());
    config.HideUnusedKeys = values.value("HideUnusedKeys", config.HideUnusedKeys).toBool();
    config.Movable = values.value("Movable", config.Movable).toBool();
    config.HotKey = values.value("HotKey", config.HotKey).toString();
    config.KeySize = limitedKeySize(values.value("KeySize", config.KeySize).toInt());
    config.Opacity = limitedOpacity(values.value("Opacity", config.Opacity).toInt());
    config.BackgroundColor = colorOr(values.value("BackgroundColor", "#0000ff").toString(), config.BackgroundColor);
    config.BorderColor = colorOr(values.value("BorderColor", "#ff0000").toString(), config.BorderColor);
    return config;
}

bool Utilities::setVirtualOrvaneConfig(const VirtualOrvaneConfig &config)
{
    const QVariantMap values = {
        {"Added", config.Added},
        {"Rows", limitedRows(config.Rows)},
        {"Columns", limitedRows(config.Columns)},
        {"HideUnusedKeys", config.HideUnusedKeys},
        {"Movable", config.Movable},
        {"HotKey", config.HotKey},
        {"KeySize", limitedKeySize(config.KeySize)},
        {"Opacity", limitedOpacity(config.Opacity)},
        {"BackgroundColor", config.BackgroundColor.name()},
        {"BorderColor", config.BorderColor.name()},
    };
    return ConfigFile::setGroupValues("VirtualOrvane", values);
}
