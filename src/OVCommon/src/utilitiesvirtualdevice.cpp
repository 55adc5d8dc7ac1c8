#include "utilities.h"

#include <QSettings>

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
    QSettings settings(getOrvaneConfigFilePath(), QSettings::IniFormat);
    settings.beginGroup("VirtualOrvane");
    VirtualOrvaneConfig config;
    config.Added = settings.value("Added", config.Added).toBool();
    config.Rows = limitedRows(settings.value("Rows", config.Rows).toInt());
    config.Columns = limitedRows(settings.value("Columns", config.Columns).toInt());
    config.HideUnusedKeys = settings.value("HideUnusedKeys", config.HideUnusedKeys).toBool();
    config.Movable = settings.value("Movable", config.Movable).toBool();
    config.HotKey = settings.value("HotKey", config.HotKey).toString();
    config.KeySize = limitedKeySize(settings.value("KeySize", config.KeySize).toInt());
    config.Opacity = limitedOpacity(settings.value("Opacity", config.Opacity).toInt());
    config.BackgroundColor = colorOr(settings.value("BackgroundColor", "#0000ff").toString(), config.BackgroundColor);
    config.BorderColor = colorOr(settings.value("BorderColor", "#ff0000").toString(), config.BorderColor);
    settings.endGroup();
    return config;
}

bool Utilities::setVirtualOrvaneConfig(const VirtualOrvaneConfig &config)
{
    QSettings settings(getOrvaneConfigFilePath(), QSettings::IniFormat);
    settings.beginGroup("VirtualOrvane");
    settings.setValue("Added", config.Added);
    settings.setValue("Rows", limitedRows(config.Rows));
    settings.setValue("Columns", limitedRows(config.Columns));
    settings.setValue("HideUnusedKeys", config.HideUnusedKeys);
    settings.setValue("Movable", config.Movable);
    settings.setValue("HotKey", config.HotKey);
    settings.setValue("KeySize", limitedKeySize(config.KeySize));
    settings.setValue("Opacity", limitedOpacity(config.Opacity));
    settings.setValue("BackgroundColor", config.BackgroundColor.name());
    settings.setValue("BorderColor", config.BorderColor.name());
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}
