/*
 * Holds plain values with defaults in the class: a default-made state has its title on, size 8, no
 * underline and its other texts empty.
 */
#pragma once

#include <QString>

// One state of an action: its image, title and title style.
struct StatesData
{
    StatesData() = default;
    StatesData(const QString &Image, const QString &MultiActionImage, const QString &Name, const QString &Title,
               bool ShowTitle, const QString &TitleColor, const QString &TitleAlignment, const QString &FontFamily,
               const QString &FontStyle, int FontSize, bool FontUnderline);

    QString Image;
    QString MultiActionImage;
    QString Name;
    QString Title;
    bool ShowTitle = true;
    QString TitleColor;
    QString TitleAlignment;
    QString FontFamily;
    QString FontStyle;
    // Text although the constructor takes an int, which it converts.
    QString FontSize = QStringLiteral("8");
    bool FontUnderline = false;
};
