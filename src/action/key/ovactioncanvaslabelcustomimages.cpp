/*
 * Forwards finding and deleting the key's picture files to m_customImages, which handles both the
 * present and the legacy path. getFileInformation is the exception: it asks the FileInformation
 * type directly and uses nothing of the key.
 */
#include "ovactioncanvaslabel.h"

#include "keycustomimages.h"

// The key's picture files are KeyCustomImages'.

QString OVActionCanvasLabel::getCustomImagesAbsolutePath(const QString &name)
{
    return m_customImages->absolutePath(name);
}

QString OVActionCanvasLabel::getOldCustomImagesAbsolutePath(const QString &name) const
{
    return m_customImages->legacyPath(name);
}

void OVActionCanvasLabel::deleteReplacedImage(const QString &name, bool onlyStored)
{
    m_customImages->deleteReplaced(name, onlyStored);
}

void OVActionCanvasLabel::removeCustomImages() { m_customImages->removeAll(); }

FileInformation OVActionCanvasLabel::getFileInformation(const QString &path) const
{
    return FileInformation::getFileInformation(path);
}
