/*
 * Reads one setting afresh on each call; blanks alone count as unset.
 */
#include "aipaintingsettings.h"

#include "configfile.h"

QString AiPaintingSettings::endpoint()
{
    return ConfigFile::value(QStringLiteral("AIPainting/Endpoint"), QString()).toString().trimmed();
}
