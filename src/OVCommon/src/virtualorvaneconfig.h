#pragma once

#include <QColor>
#include <QString>

// Appearance and behaviour of the virtual on-screen device.
struct VirtualOrvaneConfig
{
    bool Added = false;
    int Rows = 2;
    int Columns = 2;
    bool HideUnusedKeys = true;
    bool Movable = true;
    QString HotKey = QStringLiteral("Ctrl+R");
    int KeySize = 100;
    int Opacity = 100;
    QColor BackgroundColor = QColor(0, 0, 255);
    QColor BorderColor = QColor(255, 0, 0);
};
