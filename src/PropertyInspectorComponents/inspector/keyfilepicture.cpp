#include "keyfilepicture.h"

#include "inspectorform.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "utilities.h"

void KeyFilePicture::apply(InspectorFormHost *host, OVActionCanvasLabel *key, const QString &path)
{
    const FileInformation information = key->getFileInformation(path);
    key->setFileInformation(information);
    Utilities::saveOpenFilePath(information.directory);
    const QString previous = key->getImage(key->getState(-2), false, -2);
    if (information.icon.isNull()) {
        key->setImage(QStringLiteral("Images/btn_launch"));
    } else {
        const QString name = OVProfileManager::instance()->getCustomImagesName(key->getCurrentProfilePath(), "png");
        information.icon.save(key->getCustomImagesAbsolutePath(name), "PNG", 100);
        key->setImage(name);
    }
    if (!previous.isEmpty())
        key->deleteReplacedImage(previous, true);
    host->titleChangedByForm(key, information.baseName);
}
