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
    // A step time of 0 or less would step on every turn of the event loop.
    const int step = ActionSettingValue::intValue(actionData.Settings, "StepTime", defaultStepMs);
    timer->setInterval(step > 0 ? step : defaultStepMs);
    connect(timer, &QTimer::timeout, this, &OVActionCanvasLabel::onCarouselStep);
    delete carouselTimer;
    carouselTimer = timer;
}

bool OVActionCanvasLabel::isCarouselRunning() const
{
    return carouselTimer && carouselTimer->isActive();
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

void OVActionCanvasLabel::restartCarousel()
{
    releaseCarouselTimer();
    PlayPerformMultiActionLunBo();
    tryToStartDisplayLunbo();
}

void OVActionCanvasLabel::onCarouselStep()
{
    const int items = int(actionData.Actions.size());
    if (items < 1)
        return;
    tryToStopMotionGraphMovie();
    QImage picture = getMultiActionItemImage_DontSet(carouselPosition % items);
    const QSize size = Utilities::getDeviceSize(getCurrentDeviceUUID(), getController(), this->size(),
                                                isListItem() ? 1 : 0);
    if (!picture.isNull() && picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sendThisPixmap(picture);
    carouselPosition = (carouselPosition + 1) % positionWrap;
}
