/*
 * Steps a multi-action key through its items, sending one item's picture per timer tick.
 * makeTimer, startTimer and releaseTimer manage the timer only, so the position survives a restart
 * and the display goes on from there.
 */
#include "keycarousel.h"

#include "actionsettingvalue.h"
#include "ovactioncanvaslabel.h"

#include <QTimer>

namespace {
constexpr int defaultStepMs = 1500;
constexpr int positionWrap = 1000;
}

KeyCarousel::KeyCarousel(OVActionCanvasLabel &key, std::function<QSize()> imageSize)
    : m_key(key), m_imageSize(std::move(imageSize))
{
}

KeyCarousel::~KeyCarousel() = default;

void KeyCarousel::makeTimer()
{
    auto *timer = new QTimer(&m_key);
    // A step time of 0 or less would step on every turn of the event loop.
    const int step = ActionSettingValue::intValue(m_key.getThisSettings(), "StepTime", defaultStepMs);
    // The interval is read once here, so a changed "StepTime" takes effect only when the timer is
    // made anew.
    timer->setInterval(step > 0 ? step : defaultStepMs);
    QObject::connect(timer, &QTimer::timeout, &m_key, [this] { this->step(); });
    delete m_timer;
    m_timer = timer;
}

bool KeyCarousel::isRunning() const { return m_timer && m_timer->isActive(); }

void KeyCarousel::startTimer()
{
    if (m_timer)
        m_timer->start();
}

void KeyCarousel::stopTimer()
{
    if (m_timer)
        m_timer->stop();
}

void KeyCarousel::releaseTimer()
{
    stopTimer();
    delete m_timer;
    m_timer = nullptr;
}

bool KeyCarousel::hasTimer() const { return m_timer != nullptr; }

void KeyCarousel::restart()
{
    releaseTimer();
    makeTimer();
    startTimer();
}

int KeyCarousel::shownItem() const
{
    // With position 5 and three items, the last step showed item 4 % 3 = 1, and (5 - 1) % 3 gives
    // 1 again.
    const int count = int(m_key.getMultiActionData().size());
    // The position names the next item to show: the one before it was shown last.
    return m_position == 0 ? 0 : (m_position - 1) % count;
}

void KeyCarousel::step()
{
    const int items = int(m_key.getMultiActionData().size());
    if (items < 1)
        return;
    // The running animation is stopped first, or its next frame would replace the item's picture.
    m_key.tryToStopMotionGraphMovie();
    QImage picture = m_key.getMultiActionItemImage_DontSet(m_position % items);
    const QSize size = m_imageSize();
    if (!picture.isNull() && picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_key.sendThisPixmap(picture);
    // The position is not limited to the item count; the remainder is taken on use, so it stays a
    // valid index after items are added or removed.
    m_position = (m_position + 1) % positionWrap;
}
