#include "keypicturecomposer.h"

#include "decodedpictures.h"
#include "keycarousel.h"
#include "keydata.h"
#include "keyface.h"
#include "keyimagecomposer.h"
#include "keypicturefit.h"
#include "keypicturememo.h"
#include "keyplacement.h"
#include "keyrecord.h"
#include "keystatepicture.h"
#include "keytriggerslots.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "pluginremovedimage.h"
#include "utilities.h"

#include <climits>

namespace {
constexpr int noTitle = INT_MIN;
}

KeyPictureComposer::KeyPictureComposer(OVActionCanvasLabel &key, Parts parts) : m_key(key), m_parts(parts) {}

QImage KeyPictureComposer::picture(bool withFrame) { return picture(withFrame, m_parts.record.pictureInputs(withFrame)); }

QImage KeyPictureComposer::current(bool withFrame)
{
    // The inputs are gathered once: the memo check and, when it misses, the composition read them.
    const KeyPictureInputs inputs = m_parts.record.pictureInputs(withFrame);
    if (const std::optional<std::pair<QImage, bool>> remembered = m_parts.record.recall(inputs)) {
        if (remembered->second)
            emit m_key.sigIconChanged(remembered->first, m_key.getLocation());
        return remembered->first;
    }
    return picture(withFrame, inputs);
}

QImage KeyPictureComposer::picture(bool withFrame, const KeyPictureInputs &inputs)
{
    // An alert or OK mark lies over the device picture; the canvas keeps the key's own.
    KeyRecord &record = m_parts.record;
    if (withFrame && (record.isAlertMarked() || record.isOkMarked())) {
        KeyPictureInputs unmarked = inputs;
        unmarked.cacheable = false;
        const QImage picture = compose(unmarked, withFrame);
        return record.rememberPicture(inputs, record.marked(picture), false);
    }
    return compose(inputs, withFrame);
}

QImage KeyPictureComposer::compose(const KeyPictureInputs &inputs, bool withFrame)
{
    // An animation frame is never remembered: its inputs are not cacheable.
    if (const std::optional<QImage> override = overridePicture(withFrame, inputs.pluginRemoved))
        return m_parts.record.rememberPicture(inputs, *override, false);

    const int state = m_parts.statePictures.repairedState();

    const QImage special = specialPicture(withFrame, false);
    if (!special.isNull())
        return special;

    const QImage picture = m_parts.statePictures.picture(state, true, false, withFrame);
    emit m_key.sigIconChanged(picture, m_key.getLocation());
    return m_parts.record.rememberPicture(inputs, picture, true);
}

std::optional<QImage> KeyPictureComposer::overridePicture(bool withFrame, bool pluginRemoved)
{
    const QByteArray pluginBytes = m_key.getTmpDisplayImageData();
    if (pluginRemoved)
        return temporary(PluginRemovedImage::pngBytes(), -2);
    if (!m_key.getTmpBackgroundImage().isEmpty())
        return temporary(m_key.getTmpBackgroundImage(), -2);
    if (withFrame && !m_key.getTmpMotionGraphImage().isNull())
        return animationFrame(m_key.getTmpMotionGraphImage());
    // Decoded here, not when the plugin set it: a picture the key showed before is remembered whole.
    if (!pluginBytes.isEmpty())
        return temporary(pluginBytes, -2);
    return std::nullopt;
}

QImage KeyPictureComposer::specialPicture(bool withFrame, bool everyTrigger)
{
    const ActionData &action = m_parts.data.action;
    // A knob group, a toggle and (live only) a stepping carousel show one of their items.
    const int items = int(action.Actions.size());
    if (withFrame && items > 0) {
        const int index = action.Settings.value("Index").toInt(0);
        QImage item;
        const int position = m_parts.carousel.position();
        if (action.UUID == QLatin1String("com.verrow.orvane.system.KnobOperatingGroup") && index >= 0)
            item = m_key.getMultiActionSendItemImage(index);
        else if (action.UUID == QLatin1String("com.verrow.orvane.multiactions.toggle"))
            item = m_key.getMultiActionSendItemImage(((items + index) % items + items) % items);
        else if (!everyTrigger && action.UUID == QLatin1String("com.verrow.orvane.multiactions.LunBo") && position > 0)
            item = m_key.getMultiActionItemImage_DontSet((position + items - 1) % items);
        if (!item.isNull())
            return item;
    }
    if (action.UUID == QLatin1String("com.verrow.orvane.multiactions.ActionWheel")) {
        const QImage face = m_key.getActionWheelImage(withFrame);
        if (!face.isNull())
            return face;
    }
    if ((withFrame || everyTrigger) && action.UUID == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger"))
        return m_key.getActionTriggerImage(withFrame);
    return {};
}

QImage KeyPictureComposer::baseImage(bool device)
{
    const QString uuid = m_parts.data.action.UUID;
    const bool removed = !uuid.isEmpty() && OVPluginManager::isPluginRemoved(m_key.getCurrentDeviceUUID(), uuid);
    return overridePicture(device, removed).value_or(QImage());
}

QString KeyPictureComposer::variantKey(bool device) const
{
    const ActionData &action = m_parts.data.action;
    return QStringLiteral("%1_%2_%3")
        .arg(action.UUID)
        .arg(action.State)
        .arg(device ? QStringLiteral("device") : QStringLiteral("normal"));
}

QImage KeyPictureComposer::temporary(const QByteArray &bytes, int item)
{
    return finishTemporary(DecodedPictures::fromData(bytes), item, false);
}

QImage KeyPictureComposer::animationFrame(const QImage &image)
{
    const ActionData &action = m_parts.data.action;
    // A knob group or toggle titles its frame with the item on show, or not at all.
    int item = -2;
    if (action.UUID == QLatin1String("com.verrow.orvane.system.KnobOperatingGroup")
        || action.UUID == QLatin1String("com.verrow.orvane.multiactions.toggle")) {
        const int index = action.Settings.value("Index").toInt(0);
        item = index >= 0 && !action.Actions.isEmpty() ? index : noTitle;
    }
    return finishTemporary(image, item, true);
}

QImage KeyPictureComposer::finishTemporary(const QImage &source, int item, bool animationFrame)
{
    KeyImageFrame frame;
    frame.size = m_parts.fit.imageSize(true);
    if (animationFrame)
        frame.background = m_parts.statePictures.hostedGround(frame.size);
    QImage picture = KeyImageComposer::compose(source, frame);
    m_parts.fit.hostedBorder(picture, animationFrame || item == noTitle ? -2 : item);
    if (item != noTitle)
        m_key.drawTextToImage(picture, true, item);
    m_parts.fit.roundCorners(picture);
    return picture;
}

QPixmap KeyPictureComposer::temporaryPixmap(const QByteArray &bytes)
{
    QPixmap pixmap;
    if (!pixmap.loadFromData(bytes))
        return QPixmap();
    const QSize size = m_parts.fit.imageSize(false);
    if (pixmap.size() != size)
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_key.drawTextToPixmap(pixmap, true);
    m_parts.fit.roundCorners(pixmap);
    return pixmap;
}

QImage KeyPictureComposer::pluginRemovedImage()
{
    return PluginRemovedImage::image(
        Utilities::getDeviceSize(m_key.getCurrentDeviceUUID(), m_key.getController(), m_key.size(), 0));
}

void KeyPictureComposer::refresh()
{
    // While the inspector edits an item of the selected key, only its preview follows the item;
    // the key keeps its picture.
    const int item = m_key.multiActionItemIndex;
    if (item != -1 && m_parts.face.isOnClickStyles()) {
        emit m_key.sigUpdatePropertyInspectorPixmap(&m_key, QPixmap::fromImage(m_key.getMultiActionSendItemImage(item)));
        return;
    }
    // Keys standing for buttons of a model view show no picture of their own.
    if (m_key.getController() == QLatin1String("btn"))
        return;
    m_parts.face.refreshWhenShown();
    emit m_key.sigUpdatePropertyInspectorPixmap(&m_key, m_key.pixmap());
    // A touch-strip item tells its strip; a key a model view owns is drawn by that view.
    if (m_parts.face.isHostedItem() && !m_parts.placement.managementWidget())
        emit m_key.sigUpdateTouchbarWidget();
    m_parts.triggerSlots.tellSlotKeys();
}

void KeyPictureComposer::refreshMissed()
{
    if (m_parts.face.refreshMissed())
        emit m_key.sigUpdatePropertyInspectorPixmap(&m_key, m_key.pixmap());
}
