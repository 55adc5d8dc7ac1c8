/*
 * Chooses what a key shows by trying sources in a fixed order: an override, then a multi-action
 * item or face, then the state picture. Both picture() and current() gather the inputs first, but
 * only current() asks the record for a remembered result before composing. The alert or OK mark
 * goes on after compose() has made the plain picture. canvasPicture() and baseImage() are separate
 * ways in that do not ask the record. refresh() has the face updated first and then signals the
 * watchers.
 */
#include "keypicturecomposer.h"

#include "keycarousel.h"
#include "keydata.h"
#include "keyface.h"
#include "keypicturedecoration.h"
#include "keypicturefit.h"
#include "keypicturememo.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "keyrecord.h"
#include "keystatepicture.h"
#include "keytriggerslots.h"
#include "keywheel.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "pluginremovedimage.h"

KeyPictureComposer::KeyPictureComposer(OVActionCanvasLabel &key, Parts parts) : m_key(key), m_parts(parts) {}

QImage KeyPictureComposer::picture(bool withFrame) { return picture(withFrame, m_parts.record.pictureInputs(withFrame)); }

QImage KeyPictureComposer::current(bool withFrame)
{
    // The inputs are gathered once: the memo check and, when it misses, the composition read them.
    const KeyPictureInputs inputs = m_parts.record.pictureInputs(withFrame);
    // The flag beside the remembered picture decides whether sigIconChanged goes out, so a hit can
    // tell the watchers just as composing a state picture does.
    if (const std::optional<std::pair<QImage, bool>> remembered = m_parts.record.recall(inputs)) {
        if (remembered->second)
            emit m_key.sigIconChanged(remembered->first, m_parts.placement.location());
        return remembered->first;
    }
    return picture(withFrame, inputs);
}

QImage KeyPictureComposer::picture(bool withFrame, const KeyPictureInputs &inputs)
{
    // An alert or OK mark lies over the device picture; the canvas keeps the key's own.
    KeyRecord &record = m_parts.record;
    if (withFrame && (record.isAlertMarked() || record.isOkMarked())) {
        // compose() hands its result to the record, so it gets a copy of the inputs that is not
        // cacheable. Otherwise the plain picture would be remembered for a marked key. The marked
        // picture is then stored under the real inputs.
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

    const int state = m_parts.statePicture.repairedState();

    // A special picture leaves here without being remembered or announced by sigIconChanged, so
    // this path composes it again on the next request. A null one means that none applies, and the
    // state picture follows.
    const QImage special = specialPicture(withFrame, false);
    if (!special.isNull())
        return special;

    const QImage picture = m_parts.statePicture.picture(state, true, false, withFrame);
    emit m_key.sigIconChanged(picture, m_parts.placement.location());
    return m_parts.record.rememberPicture(inputs, picture, true);
}

// The order of the checks is the precedence: removed plugin, shared background, animation frame,
// plugin picture. An empty optional means that no override applies. One that holds a null picture
// still counts as an override, and compose() then does not fall back to the state picture. The
// item -2 passed on stands for the key itself.
std::optional<QImage> KeyPictureComposer::overridePicture(bool withFrame, bool pluginRemoved)
{
    const QByteArray pluginBytes = m_parts.pluginPictures.displayImageData();
    if (pluginRemoved)
        return m_parts.fit.temporary(PluginRemovedImage::pngBytes(), -2);
    if (!m_parts.pluginPictures.backgroundImage().isEmpty())
        return m_parts.fit.temporary(m_parts.pluginPictures.backgroundImage(), -2);
    if (withFrame && !m_parts.pluginPictures.motionGraphImage().isNull())
        return m_parts.fit.animationFrame(m_parts.pluginPictures.motionGraphImage());
    // Decoded here, not when the plugin set it: a picture the key showed before is remembered whole.
    if (!pluginBytes.isEmpty())
        return m_parts.fit.temporary(pluginBytes, -2);
    return std::nullopt;
}

QImage KeyPictureComposer::specialPicture(bool withFrame, bool everyTrigger)
{
    const ActionData &action = m_parts.data.action;
    // A knob group, a toggle and (live only) a stepping carousel show one of their items.
    const int items = int(action.Actions.size());
    // A negative index shows no knob group item, while a toggle wraps it: with 3 items, -1 gives
    // (2 % 3 + 3) % 3 = 2, and 4 gives 1. The carousel position counts from 1, with 0 for no item:
    // of 3 items, position 1 shows item 0 and position 3 shows item 2.
    if (withFrame && items > 0) {
        const int index = action.Settings.value("Index").toInt(0);
        QImage item;
        const int position = m_parts.carousel.position();
        if (action.UUID == QLatin1String("com.verrow.orvane.system.KnobOperatingGroup") && index >= 0)
            item = m_parts.statePicture.item(index, KeyStatePicture::ItemForm::Send);
        else if (action.UUID == QLatin1String("com.verrow.orvane.multiactions.toggle"))
            item = m_parts.statePicture.item(((items + index) % items + items) % items,
                                            KeyStatePicture::ItemForm::Send);
        else if (!everyTrigger && action.UUID == QLatin1String("com.verrow.orvane.multiactions.LunBo") && position > 0)
            item = m_parts.statePicture.item((position + items - 1) % items,
                                            KeyStatePicture::ItemForm::DontSet);
        // An item without a picture is no answer yet: the checks below still run, and at the end a
        // null picture sends compose() on to the state picture.
        if (!item.isNull())
            return item;
    }
    // The wheel's face is used whatever withFrame is; the trigger's needs withFrame or
    // everyTrigger.
    if (action.UUID == QLatin1String("com.verrow.orvane.multiactions.ActionWheel")) {
        const QImage face = m_parts.wheel.wheelFace();
        if (!face.isNull())
            return face;
    }
    if ((withFrame || everyTrigger) && action.UUID == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger"))
        return m_parts.wheel.triggerFace();
    return {};
}

QImage KeyPictureComposer::baseImage(bool device)
{
    const QString uuid = m_parts.data.action.UUID;
    // A key without an action has no plugin that could be gone, so an empty UUID is not looked up.
    const bool removed = !uuid.isEmpty() && OVPluginManager::isPluginRemoved(m_parts.placement.model(), uuid);
    // The purpose doubles as withFrame, so an animation frame can only come into the device
    // variant. Here a null picture stands for no override.
    return overridePicture(device, removed).value_or(QImage());
}

QString KeyPictureComposer::variantKey(bool device) const
{
    const ActionData &action = m_parts.data.action;
    // State 1 of a toggle for the device gives "com.verrow.orvane.multiactions.toggle_1_device".
    return QStringLiteral("%1_%2_%3")
        .arg(action.UUID)
        .arg(action.State)
        .arg(device ? QStringLiteral("device") : QStringLiteral("normal"));
}

QPixmap KeyPictureComposer::canvasPicture()
{
    if (OVPluginManager::isPluginRemoved(m_parts.placement.model(), m_parts.data.action.UUID))
        return QPixmap::fromImage(m_parts.fit.pluginRemovedImage());
    const QByteArray background = m_parts.pluginPictures.backgroundImage();
    if (!background.isEmpty())
        return m_parts.fit.temporaryPixmap(background);
    const QByteArray pluginBytes = m_parts.pluginPictures.displayImageData();
    if (!pluginBytes.isEmpty())
        return m_parts.fit.temporaryPixmap(pluginBytes);
    KeyStatePicture &state = m_parts.statePicture;
    // temporaryPixmap() draws the preview title itself, so only the state picture still needs one
    // here.
    QPixmap pixmap = QPixmap::fromImage(state.picture(state.repairedState(), false, true, false));
    m_parts.decoration.drawPreviewTitle(pixmap);
    return pixmap;
}

void KeyPictureComposer::refresh()
{
    // While the inspector edits an item of the selected key, only its preview follows the item;
    // the key keeps its picture.
    const int item = m_key.multiActionItemIndex;
    // The value -1 means that no item is edited. Another negative value sends the inspector an
    // empty pixmap, which clears the preview without touching the key.
    if (item != -1 && m_parts.face.isOnClickStyles()) {
        const QImage picture = item < 0 ? QImage() : m_parts.statePicture.item(item, KeyStatePicture::ItemForm::Send);
        emit m_key.sigUpdatePropertyInspectorPixmap(&m_key, QPixmap::fromImage(picture));
        return;
    }
    // Keys standing for buttons of a model view show no picture of their own.
    if (m_parts.placement.controller() == QLatin1String("btn"))
        return;
    // The face comes first because the next line sends whatever pixmap the key holds by then.
    // While the window is out of sight that can still be the earlier one; refreshMissed() sends
    // the new one later.
    m_parts.face.refreshWhenShown();
    emit m_key.sigUpdatePropertyInspectorPixmap(&m_key, m_key.pixmap());
    // A touch-strip item tells its strip; a key a model view owns is drawn by that view.
    if (m_parts.face.isHostedItem() && !m_parts.placement.managementWidget())
        emit m_key.sigUpdateTouchbarWidget();
    m_parts.triggerSlots.tellSlotKeys();
}

void KeyPictureComposer::refreshMissed()
{
    // The inspector is told only when the face reports that it made up for a missed copy, so
    // showing the window again costs no signal for an unchanged key.
    if (m_parts.face.refreshMissed())
        emit m_key.sigUpdatePropertyInspectorPixmap(&m_key, m_key.pixmap());
}
