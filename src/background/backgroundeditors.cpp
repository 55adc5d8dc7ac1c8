#include "backgroundeditors.h"

#include "backgrounddoors.h"
#include "ovfrostelbackgroundstyle.h"

namespace BackgroundEditors {

void openEditor(BackgroundHost *host, OVDevice *, const QString &path, std::optional<bool> isTop)
{
    OVFrostelBackGroundStyle *editor = host ? BackgroundDoors::replaceEditor(host) : nullptr;
    if (!editor)
        return;
    if (isTop)
        editor->setKeysAreaFlag(*isTop);
    editor->show();
    editor->InitImage(path);
}

void applyDefaultFile(const QString &path, const QString &model, const QString &serialNumber)
{
    OVFrostelBackGroundStyle editor(nullptr);
    editor.setSelectArea(2);
    editor.InitImage(path);
    editor.onSetDefautFile(model, serialNumber);
}
}
