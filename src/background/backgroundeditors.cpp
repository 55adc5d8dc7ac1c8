/*
 * Loads a file into the background editor, either in the host's visible window or in a temporary
 * editor that only records it.
 */
#include "backgroundeditors.h"

#include "backgrounddoors.h"
#include "backgroundlog.h"
#include "ovdevice.h"
#include "ovfrostelbackgroundstyle.h"

#include <QDebug>

namespace BackgroundEditors {

void openEditor(BackgroundHost *host, OVDevice *device, const QString &path, std::optional<bool> isTop)
{
    const QString area = !isTop ? QStringLiteral("default") : *isTop ? QStringLiteral("top") : QStringLiteral("bottom");
    qCInfo(lcBackground).noquote() << "background editor:" << path << "device" << (device ? device->getSerialNumber() : QString())
                      << "area" << area;
    OVFrostelBackGroundStyle *editor = host ? BackgroundDoors::replaceEditor(host) : nullptr;
    if (!editor)
        return;
    // Set before InitImage, so the area is known when the file is loaded.
    if (isTop)
        editor->setKeysAreaFlag(*isTop);
    editor->show();
    editor->InitImage(path);
}

void applyDefaultFile(const QString &path, const QString &model, const QString &serialNumber)
{
    // A stack object without a device, gone on return; the area again precedes the file.
    OVFrostelBackGroundStyle editor(nullptr);
    editor.setSelectArea(2);
    editor.InitImage(path);
    editor.onSetDefautFile(model, serialNumber);
}
}
