/*
 * Turns the argument list into options, pair by pair; a name that is not given leaves its default,
 * and a repeated one takes the last value.
 */
#include "captureoptions.h"

CaptureOptions CaptureOptions::fromArguments(const QStringList &arguments)
{
    CaptureOptions options;
    // Index 0 is the program's name. With four arguments, 1 and 2 form a pair and the lone name at
    // 3 is skipped.
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString &name = arguments.at(i);
        const QString &value = arguments.at(i + 1);
        if (name == QLatin1String("-targetQSize")) {
            // "72,x" gives 72 by 0, an empty size, which CaptureShaper::shape leaves unscaled.
            const QStringList parts = value.split(QLatin1Char(','));
            if (parts.size() == 2)
                options.targetSize = QSize(parts.at(0).toInt(), parts.at(1).toInt());
        } else if (name == QLatin1String("-isRoundRect")) {
            options.roundedCorners = value == QLatin1String("true");
        } else if (name == QLatin1String("-isOVScale")) {
            options.proportionalScaling = value == QLatin1String("true");
        } else if (name == QLatin1String("-isEllipse")) {
            options.ellipse = value == QLatin1String("true");
        } else if (name == QLatin1String("-outputFile")) {
            options.outputFile = value;
        } else if (name == QLatin1String("-instruction")) {
            options.instruction = value;
        }
    }
    return options;
}
