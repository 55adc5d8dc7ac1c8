#include "defaultbackgroundvideo.h"

#include <QDebug>

namespace {
DefaultBackgroundVideo::Apply &registered()
{
    static DefaultBackgroundVideo::Apply apply;
    return apply;
}
}

namespace DefaultBackgroundVideo {

void setApply(const Apply &apply)
{
    registered() = apply;
}

void apply(const QString &videoPath, const QString &model, const QString &serialNumber)
{
    if (!registered()) {
        qInfo() << "no background editor registered; default video not applied:" << videoPath;
        return;
    }
    registered()(videoPath, model, serialNumber);
}
}
