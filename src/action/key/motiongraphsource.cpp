/*
 * Turns an icon's image text into a source: of() looks for a matching file in the plugin folder,
 * completes the ending of the text and then judges by both endings whether it is an animation.
 */
#include "motiongraphsource.h"

#include "keypicturefiles.h"

#include <QFileInfo>

bool MotionGraphSource::isDataUri(const QString &text)
{
    return text.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive);
}

MotionGraphSource MotionGraphSource::of(const QString &imageText, const QString &pluginFolder)
{
    MotionGraphSource source;
    source.image = imageText;
    const bool dataUri = isDataUri(imageText);
    if (!dataUri) {
        source.pluginPath = KeyPictureFiles::insidePluginFolder(pluginFolder, imageText);
        // A bare name may stand for the scrambled animation of that name.
        if (!source.pluginPath.isEmpty() && QFileInfo(source.pluginPath).suffix().isEmpty()
            && KeyPictureFiles::exists(source.pluginPath + ".mbg"))
            source.pluginPath += ".mbg";
    }
    // A bare "fire" becomes "fire.gif" here and so counts as animated, even when pluginPath was
    // completed to "fire.mbg" above.
    if (!source.image.isEmpty() && !dataUri && !source.image.contains(QLatin1String(".mbg"))
        && !source.image.contains(QLatin1Char('.')))
        source.image += QLatin1String(".gif");
    source.animated = dataUri || source.image.endsWith(QLatin1String(".gif"))
                      || source.image.endsWith(QLatin1String(".mbg")) || source.image.endsWith(QLatin1String(".webp"))
                      || source.pluginPath.endsWith(QLatin1String(".mbg"));
    // With "fire.gif.gif" the count is 2 and the last four characters go, which leaves "fire.gif".
    if (source.animated && source.image.count(QLatin1String(".gif")) >= 2)
        source.image.remove(source.image.lastIndexOf(QLatin1String(".gif")), 4);
    return source;
}

bool MotionGraphSource::isScrambled() const
{
    return image.endsWith(QLatin1String(".mbg")) || pluginPath.endsWith(QLatin1String(".mbg"));
}
