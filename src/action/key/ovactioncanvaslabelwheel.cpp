#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"

#include <QParallelAnimationGroup>
#include <QVariantAnimation>

// The action wheel's slide: one slide per knob turn window, queued turns one after another, each
// slide shortened to 50 ms while two or more turns are pending.

void OVActionCanvasLabel::playImages(int direction, bool finished)
{
    if (finished) {
        --wheelPendingTurns;
    } else {
        ++wheelPendingTurns;
        wheelTurnQueue.append(direction);
    }
    if (!wheelIdle || wheelPendingTurns == 0)
        return;
    wheelIdle = false;
    const int turn = wheelTurnQueue.isEmpty() ? 0 : wheelTurnQueue.takeFirst();
    const int duration = wheelPendingTurns >= 2 ? 50 : 200;

    auto *group = new QParallelAnimationGroup(this);
    auto *offset = new QVariantAnimation(group);
    offset->setStartValue(0.0);
    offset->setEndValue(turn == KnobClockwise ? -1.0 : 1.0);
    offset->setDuration(duration);
    connect(offset, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        wheelOffset = value.toReal();
        update();
    });
    auto *fade = new QVariantAnimation(group);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(duration);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { wheelFade = value.toReal(); });
    group->addAnimation(offset);
    group->addAnimation(fade);
    connect(group, &QAbstractAnimation::finished, this, [this, turn] {
        // Clockwise chooses the next item, anticlockwise the previous one, wrapping around.
        const int count = int(actionData.Actions.size());
        if (count > 0) {
            const int index = ActionSettingValue::intValue(actionData.Settings, "Index", 0);
            QJsonObject settings = actionData.Settings;
            settings.insert("Index", ((index + (turn == KnobClockwise ? 1 : -1)) % count + count) % count);
            setThisSettings(settings);
        }
        wheelOffset = 0;
        wheelIdle = true;
        sendThisPixmap();
        playImages(0, true);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
