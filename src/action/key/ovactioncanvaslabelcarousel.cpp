#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"
#include "utilities.h"

#include <QTimer>

// The carousel's display: every "StepTime" the key shows its next item, on a timer the device view
// starts and stops.

namespace {
constexpr int defaultStepMs = 1500;
constexpr int positionWrap = 1000;
}

void OVActionCanvasLabel::PlayPerformMultiActionLunBo()
{
    auto *timer = new QTimer(this);
    timer->setInterval(ActionSettingValue::intValue(actionData.Settings, "StepTime", defaultStepMs));
    connect(timer, &QTimer::timeout, this, &OVActionCanvasLabel::onCarouselStep);
    delete carouselTimer;
    carouselTimer = timer;
}

void OVActionCanvasLabel::tryToStartDisplayLunbo()
{
    if (carouselTimer)
        carouselTimer->start();
}

void OVActionCanvasLabel::tryToStopDisplayLunbo()
{
    if (carouselTimer)
        carouselTimer->stop();
}

void OVActionCanvasLabel::releaseCarouselTimer()
{
    tryToStopDisplayLunbo();
    delete carouselTimer;
    carouselTimer = nullptr;
}

bool OVActionCanvasLabel::hasCarouselTimer() const
{
    return carouselTimer != nullptr;
}

void OVActionCanvasLabel::onCarouselStep()
{
    const int items = int(actionData.Actions.size());
    if (items < 1)
        return;
    tryToStopMotionGraphMovie();
    QImage picture = getMultiActionItemImage_DontSet(carouselPosition % items);
    const QSize size = Utilities::getDeviceSize(getCurrentDeviceUUID(), controller, this->size(), isListItem ? 1 : 0);
    if (!picture.isNull() && picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sendThisPixmap(picture);
    carouselPosition = (carouselPosition + 1) % positionWrap;
}
