#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"
#include "keyplacement.h"
#include "triggerface.h"
#include "wheelface.h"

#include <QParallelAnimationGroup>
#include <QVariantAnimation>

// The action wheel's slide: one slide per knob turn window, queued turns one after another, each
// slide shortened to 50 ms while two or more turns are pending; every step of it draws and sends
// the wheel's face.

void OVActionCanvasLabel::paintImages()
{
    if (wheelPainting || wheelItemImages.isEmpty())
        return;
    wheelPainting = true;
    QImage face = WheelFace::draw(wheelItemImages, ActionSettingValue::intValue(actionData.Settings, "Index", 0),
                                  wheelOffset, wheelFade, int(actionData.Actions.size()));
    if (actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.ActionWheel")) {
        setPixmap(QPixmap::fromImage(face));
        sendThisPixmap(face);
    }
    wheelPainting = false;
}

QList<QImage> OVActionCanvasLabel::keypadItemImages(const QList<int> &items)
{
    // The items are drawn as keypad pictures, whatever the key sits on.
    const QString own = getController();
    m_placement->setController(QStringLiteral("Keypad"));
    QList<QImage> pictures;
    for (int item : items)
        pictures.append(getMultiActionSendItemImage(item));
    m_placement->setController(own);
    return pictures;
}

QList<int> OVActionCanvasLabel::allItems() const
{
    QList<int> items;
    for (int i = 0; i < actionData.Actions.size(); ++i)
        items.append(i);
    return items;
}

void OVActionCanvasLabel::collectWheelItemImages()
{
    wheelItemImages = keypadItemImages(allItems());
}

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
    collectWheelItemImages();
    const int turn = wheelTurnQueue.isEmpty() ? 0 : wheelTurnQueue.takeFirst();
    const int duration = wheelPendingTurns >= 2 ? 50 : 200;

    auto *group = new QParallelAnimationGroup(this);
    auto *offset = new QVariantAnimation(group);
    offset->setStartValue(0.0);
    offset->setEndValue(turn == KnobClockwise ? -1.0 : 1.0);
    offset->setDuration(duration);
    connect(offset, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        wheelOffset = value.toReal();
        paintImages();
    });
    auto *fade = new QVariantAnimation(group);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(duration);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        wheelFade = value.toReal();
        paintImages();
    });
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
        paintImages();
        wheelItemImages.clear();
        wheelIdle = true;
        playImages(0, true);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

QImage OVActionCanvasLabel::getActionWheelImage(bool)
{
    if (actionData.Actions.isEmpty())
        return QImage();
    return WheelFace::draw(keypadItemImages(allItems()), ActionSettingValue::intValue(actionData.Settings, "Index", 0),
                           0.0, 1.0, int(actionData.Actions.size()));
}

QImage OVActionCanvasLabel::getActionTriggerImage(bool)
{
    if (actionData.Actions.isEmpty())
        return QImage();
    const QList<QImage> items = keypadItemImages({0, 1, 2});
    return TriggerFace::draw(items.at(0), items.at(1), items.at(2));
}
