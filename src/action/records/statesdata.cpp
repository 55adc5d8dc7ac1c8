/*
 * Copies the given values into the fields, except that the font size arrives as a number and is
 * kept as text, so 12 becomes "12", the same form as the default "8".
 */
#include "statesdata.h"

StatesData::StatesData(const QString &Image, const QString &MultiActionImage, const QString &Name,
                       const QString &Title, bool ShowTitle, const QString &TitleColor,
                       const QString &TitleAlignment, const QString &FontFamily, const QString &FontStyle,
                       int FontSize, bool FontUnderline)
    : Image(Image)
    , MultiActionImage(MultiActionImage)
    , Name(Name)
    , Title(Title)
    , ShowTitle(ShowTitle)
    , TitleColor(TitleColor)
    , TitleAlignment(TitleAlignment)
    , FontFamily(FontFamily)
    , FontStyle(FontStyle)
    , FontSize(QString::number(FontSize))
    , FontUnderline(FontUnderline)
{
}
