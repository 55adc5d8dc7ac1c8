/*
 * Slides the wheel's face by one item for each queued knob turn and draws the resting faces of
 * wheel and trigger. play() counts and queues a turn, loads the item pictures and starts an
 * animation whose value changes set offset and fade and call paint(). When it ends, stepIndex()
 * saves the new "Index" and play(0, true) goes on to the next queued turn. The pictures in
 * itemImages are held just for the slide, so paint() draws nothing between slides, while
 * wheelFace() and triggerFace() load their own.
 */
#include "keywheel.h"

#include "actionsettingvalue.h"
#include "keydata.h"
#include "keyplacement.h"
#include "ovactioncanvaslabel.h"
#include "triggerface.h"
#include "wheelface.h"

#include <QParallelAnimationGroup>
#include <QVariantAnimation>

// Every step of a slide draws and sends the wheel's face.

KeyWheel::KeyWheel(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement)
    : key(key), data(data), placement(placement)
{
}

void KeyWheel::paint()
{
    // A call that arrives while a face is being drawn or sent is dropped, so sending cannot nest.
    if (painting || itemImages.isEmpty())
        return;
    painting = true;
    QImage face = WheelFace::draw(itemImages, ActionSettingValue::intValue(key.getThisSettings(), "Index", 0), offset,
                                  fade, int(key.getMultiActionData().size()));
    if (key.getThisActionUUID() == QLatin1String("com.verrow.orvane.multiactions.ActionWheel")) {
        key.setPixmap(QPixmap::fromImage(face));
        key.sendThisPixmap(face);
    }
    painting = false;
}

void KeyWheel::play(int direction, bool finished)
{
    if (finished) {
        --pendingTurns;
    } else {
        ++pendingTurns;
        turnQueue.append(direction);
    }
    if (!idle || pendingTurns == 0)
        return;
    idle = false;
    itemImages = keypadItemImages(allItems());
    const int turn = turnQueue.isEmpty() ? 0 : turnQueue.takeFirst();
    // pendingTurns counts the running slide too. With three quick turns the first slide takes 200
    // ms; when it ends the count is 2 and the next takes 50 ms, and the last, alone at 1, takes
    // 200 ms again.
    const int duration = pendingTurns >= 2 ? 50 : 200;

    auto *group = new QParallelAnimationGroup(&key);
    auto *slide = new QVariantAnimation(group);
    slide->setStartValue(0.0);
    slide->setEndValue(turn == OVActionCanvasLabel::KnobClockwise ? -1.0 : 1.0);
    slide->setDuration(duration);
    QObject::connect(slide, &QVariantAnimation::valueChanged, &key, [this](const QVariant &value) {
        offset = value.toReal();
        paint();
    });
    auto *fading = new QVariantAnimation(group);
    fading->setStartValue(1.0);
    fading->setEndValue(0.0);
    fading->setDuration(duration);
    QObject::connect(fading, &QVariantAnimation::valueChanged, &key, [this](const QVariant &value) {
        fade = value.toReal();
        paint();
    });
    // Being children of the group settles ownership alone; addAnimation() is what makes the group
    // run them.
    group->addAnimation(slide);
    group->addAnimation(fading);
    QObject::connect(group, &QAbstractAnimation::finished, &key, [this, turn] {
        // The index steps before offset returns to 0, or the old item would jump back into place.
        // idle must be true before play(), which otherwise returns at once, and clearing
        // itemImages after that call would empty the next slide's pictures.
        stepIndex(turn);
        offset = 0;
        paint();
        itemImages.clear();
        idle = true;
        play(0, true);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void KeyWheel::stepIndex(int turn)
{
    const int count = int(key.getMultiActionData().size());
    if (count == 0)
        return;
    QJsonObject settings = key.getThisSettings();
    const int index = ActionSettingValue::intValue(settings, "Index", 0);
    // Adding count before the second % keeps the result in 0 to count - 1, as % can be negative:
    // from 0 of 4 anticlockwise, -1 % 4 is -1, plus 4 is 3.
    settings.insert("Index",
                    ((index + (turn == OVActionCanvasLabel::KnobClockwise ? 1 : -1)) % count + count) % count);
    key.setThisSettings(settings);
}

QImage KeyWheel::wheelFace() const
{
    const int count = int(key.getMultiActionData().size());
    if (count == 0)
        return QImage();
    return WheelFace::draw(keypadItemImages(allItems()),
                           ActionSettingValue::intValue(key.getThisSettings(), "Index", 0), 0.0, 1.0, count);
}

QImage KeyWheel::triggerFace() const
{
    if (key.getMultiActionData().isEmpty())
        return QImage();
    const QList<QImage> items = keypadItemImages({0, 1, 2});
    return TriggerFace::draw(items.at(0), items.at(1), items.at(2));
}

QList<QImage> KeyWheel::keypadItemImages(const QList<int> &items) const
{
    // The items are drawn as keypad pictures, whatever the key sits on.
    const QString own = placement.controller();
    // This changes the shared placement although the method is const, so the key's own controller
    // has to be put back before returning.
    placement.setController(QStringLiteral("Keypad"));
    QList<QImage> pictures;
    for (int item : items)
        pictures.append(key.getMultiActionSendItemImage(item));
    placement.setController(own);
    return pictures;
}

QList<int> KeyWheel::allItems() const
{
    QList<int> items;
    for (int i = 0; i < data.action.Actions.size(); ++i)
        items.append(i);
    return items;
}
