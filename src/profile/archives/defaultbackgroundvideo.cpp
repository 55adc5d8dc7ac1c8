#include "defaultbackgroundvideo.h"

#include "profilearchiveslog.h"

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
        qCInfo(lcProfileArchives) << "no background editor registered; default video not applied:" << videoPath;
        return;
    }
    registered()(videoPath, model, serialNumber);
}
}
