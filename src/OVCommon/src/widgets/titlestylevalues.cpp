#include "titlestylevalues.h"

bool TitleStyleValues::operator==(const TitleStyleValues &other) const
{
    return showTitle == other.showTitle && alignment == other.alignment && family == other.family
           && size == other.size && bold == other.bold && italic == other.italic && underline == other.underline
           && colour.name() == other.colour.name();
}

QString TitleStyleValues::alignmentText(int alignment)
{
    if (alignment == Top)
        return QStringLiteral("top");
    if (alignment == Bottom)
        return QStringLiteral("bottom");
    return QStringLiteral("middle");
}
