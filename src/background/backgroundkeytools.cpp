#include "backgroundkeytools.h"

#include "ovactioncanvaslabel.h"
#include "ovfrostelcaptool.h"
#include "ovmotiongraphlibrary.h"

#include <QPointer>

void BackgroundKeyTools::openMotionEffectsLibrary(OVActionCanvasLabel *key)
{
    auto *library = new OVMotionGraphLibrary(nullptr, 1);
    library->show();
    const QPointer<OVActionCanvasLabel> guarded(key);
    QObject::connect(library, &OVMotionGraphLibrary::sigSelectMotionGraphSet, library,
                     [guarded](const QString &path, int random, int allOrKey, bool useAllKey) {
                         if (guarded)
                             guarded->onMotionGraphSetSelected(path, random, allOrKey, useAllKey);
                     });
}

void BackgroundKeyTools::openCaptureTool(QWidget *deviceView, OVDevice *device, bool keyArea)
{
    auto *tool = new ovfrostelCapTool(deviceView, device);
    tool->setRectangleMode(false);
    tool->setKeyArea(keyArea);
    QObject::connect(tool, &ovfrostelCapTool::selectionCompleted, tool, &ovfrostelCapTool::onSelectionCompleted,
                     Qt::DirectConnection);
    tool->show();
}
