/*
 * Starts, steps and stops the key's animation by passing control to m_animation. There are
 * separate starts for the ordinary picture, the card strip and an image supplied by a plugin, and
 * separate tick handlers for device keys and the strip.
 */
#include "ovactioncanvaslabel.h"

#include "keyanimation.h"
#include "motiongraphtipsdialog.h"

// The key's animated picture is KeyAnimation's.

void OVActionCanvasLabel::tryToStartMotionGraphMovie() { m_animation->start(); }

void OVActionCanvasLabel::Tovrin75TryToStartMotionGraphMovie() { m_animation->startOnCardStrip(); }

// Any argument, even an empty string, selects this overload and the plugin image path.
void OVActionCanvasLabel::tryToStartMotionGraphMovie(QString image) { m_animation->startPluginImage(image); }

void OVActionCanvasLabel::tryToStopMotionGraphMovie() { m_animation->stop(); }

bool OVActionCanvasLabel::isMotionGraph() const { return m_animation->isPlaying(); }

void OVActionCanvasLabel::startMotionGraphFrames(QMovie *movie) { m_animation->startFrames(movie); }

void OVActionCanvasLabel::onMotionGraphFrameTick(int interval) { m_animation->onFrameTick(interval); }

void OVActionCanvasLabel::onTovrin75MotionGraphFrameTick(int interval) { m_animation->onCardStripFrameTick(interval); }

void OVActionCanvasLabel::onMotionGraphTimerTimeout() { m_animation->onTimerTimeout(); }

// Independent of the animation: it is called on the dialog class and needs no playing movie.
void OVActionCanvasLabel::showQueryMotionGraphTipsDialog() { MotionGraphTipsDialog::showOnce(); }
