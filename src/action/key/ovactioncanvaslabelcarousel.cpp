/*
 * Passes the carousel calls of the key on to m_carousel, where making, starting, stopping and
 * releasing the timer are separate steps, and where running and having a timer are separate
 * questions.
 */
#include "ovactioncanvaslabel.h"

#include "keycarousel.h"

// The carousel's display is KeyCarousel's.

void OVActionCanvasLabel::PlayPerformMultiActionLunBo() { m_carousel->makeTimer(); }

bool OVActionCanvasLabel::isCarouselRunning() const { return m_carousel->isRunning(); }

void OVActionCanvasLabel::tryToStartDisplayLunbo() { m_carousel->startTimer(); }

void OVActionCanvasLabel::tryToStopDisplayLunbo() { m_carousel->stopTimer(); }

void OVActionCanvasLabel::releaseCarouselTimer() { m_carousel->releaseTimer(); }

bool OVActionCanvasLabel::hasCarouselTimer() const { return m_carousel->hasTimer(); }

void OVActionCanvasLabel::restartCarousel() { m_carousel->restart(); }
