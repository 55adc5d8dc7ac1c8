/*
 * Plugin commands name a key by its context. Each handler finds that key, checks that the sender
 * owns it and that a named state exists, stores the values, and asks redrawAndSend for a throttled
 * redraw. Keys of a multi-action type only keep a new title or state, while an image can also be
 * addressed to one item inside such a key. The alert and OK marks take another path: a pool task
 * waits and then posts the removal to the GUI thread, and a busy flag on the key holds off a
 * second mark meanwhile.
 */
#include "canvaslog.h"
#include "ovactioncanvaswidget.h"

#include "actiondata.h"
#include "devicedatasheet.h"
#include "keyredrawthrottle.h"
#include "keyscreenfollow.h"
#include "modelidentifiers.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginserver.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

// Titles, pictures, states and the alert and OK marks that plugins set on their keys.

namespace {
constexpr int markMilliseconds = 5001;

// Their values are stored; their pictures come from their items.
bool isMultiActionType(const QString &uuid)
{
    static const QSet<QString> types{
        "com.verrow.orvane.multiactions.routine",  "com.verrow.orvane.multiactions.toggle",
        "com.verrow.orvane.multiactions.ActionWheel", "com.verrow.orvane.system.KnobOperatingGroup",
        "com.verrow.orvane.multiactions.ActionTrigger", "com.verrow.orvane.multiactions.random"};
    return types.contains(uuid);
}

// Models whose redrawn pictures go out only while the current view can send.
bool isGuardedSendModel(const QString &model)
{
    static const QSet<QString> models{
        "Orvane[KazzikD]",  "OrvaneKazzikDCHDevice", "VizezoV3",        "VizezoV3-E",
        "VizezoPro",        "VizezoPro-E",           "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3",
        "NuvarekVizezoV3",  ModelIdentifiers::yestromHarnvel,  "Trumvel01E",      "QuandrelD3",
        "Pulvern12P8",      "Korvain-5539",          "Orvane[QuibelD]", "Noltic"};
    return models.contains(model) || DeviceDatasheet::getOriginType(model) == 13;
}

QString contextOf(const QJsonObject &item)
{
    return ActionData::contextOf(item.value("ActionID").toString());
}

// A state a plugin names must be one of the key's states (item -2) or of a multi-action item's.
bool acceptsState(const OVActionCanvasLabel *key, int item, int state, const char *command)
{
    // States are indexes: with two states, 0 and 1 pass while 2 and -1 are refused. In setTitle
    // and setImage -1 means that no state was named, so those handlers skip this check for it;
    // setState does not.
    if (state >= 0 && state < key->getStates(item).size())
        return true;
    // This decides only about the log line. The state is refused either way.
    if (OVPluginServer::instance()->admitsSenderLine())
        qCWarning(lcCanvas).noquote() << QStringLiteral("%1 refused: state %2 is not one of the key's %3 states")
                                    .arg(QLatin1String(command))
                                    .arg(state)
                                    .arg(key->getStates(item).size());
    return false;
}
}

void OVActionCanvasWidget::redrawAndSend(OVActionCanvasLabel *key, bool keysOwnModel)
{
    // Both helpers are made together on the first redraw, so testing one pointer covers the two.
    if (!m_redraws) {
        m_redraws = new KeyRedrawThrottle(this);
        m_screenFollow = new KeyScreenFollow(this);
    }
    const QPointer<OVActionCanvasLabel> guarded(key);
    m_redraws->request(key, [this, guarded, keysOwnModel] {
        if (!guarded)
            return;
        // The model is read when the callback runs, not when the redraw is asked for. With
        // keysOwnModel it is the model of the key's device, otherwise the one currently selected.
        const QString model = keysOwnModel ? guarded->getCurrentDeviceUUID() : Utilities::getCurrentDevice();
        // The device first; the screen shows the same composed picture a moment later.
        if (Utilities::isSoftwareSupportDevice(model)) {
            // For a guarded model without a view that can send, the device is skipped, but the
            // screen is still updated below.
            if (!isGuardedSendModel(model))
                guarded->sendThisPixmap();
            else if (m_currentView && m_currentView->canSendData())
                guarded->sendThisPixmap();
        }
        m_screenFollow->request(guarded);
    });
}

void OVActionCanvasWidget::onSetTitle(const QString &context, const QString &title, int target, int state)
{
    // A key that already holds this title does not match, so repeating a title causes no redraw
    // and does not apply the target or state sent with it.
    OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) {
        return k->getContext() == context && k->getTmpDisplayString() != title && senderOwns(k);
    });
    // The state is checked before anything is written, so a refused command leaves the key as it
    // was.
    if (!key || (state != -1 && !acceptsState(key, -2, state, "setTitle")))
        return;
    key->setTmpDisplayString(title);
    key->setTarget(target);
    if (state != -1)
        key->setState(state);
    if (!isMultiActionType(key->getActionUUID()))
        redrawAndSend(key, false);
}

void OVActionCanvasWidget::onSetImage(const QString &context, const QString &image, int target, int state)
{
    // Images that arrive during full screen are dropped, not kept for later.
    if (m_fullScreen)
        return;
    // A context can belong to a key or to one item of a multi-action key. The first match ends the
    // search, even when the command is then refused.
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel()) {
        if (!key->haveAction())
            continue;
        if (key->getThisContext() == context) {
            if (!senderOwns(key->getActionData().UUID, key->getPropertyInspectorContext()))
                return;
            if (state != -1 && !acceptsState(key, -2, state, "setImage"))
                return;
            // Data URIs and empty text replace the temporary picture; other text goes to setImage.
            // Only a base64 GIF starts a movie, and any other data URI or empty text stops a
            // running one.
            if (image.startsWith(QLatin1String("data:image")) || image.isEmpty()) {
                if (image.startsWith(QLatin1String("data:image/gif;base64,"), Qt::CaseInsensitive))
                    key->tryToStartMotionGraphMovie(image);
                else
                    key->tryToStopMotionGraphMovie();
                key->setTmpDisplayImageData(Utilities::getImageFromDataURIScheme(image));
            } else {
                key->setImage(image);
            }
            key->setTarget(target);
            if (state != -1)
                key->setState(state);
            if (!isMultiActionType(key->getActionData().UUID))
                redrawAndSend(key, true);
            return;
        }
        const QJsonArray items = key->getMultiActionData();
        for (int i = 0; i < items.size(); ++i) {
            const QJsonObject item = items.at(i).toObject();
            if (contextOf(item) != context)
                continue;
            if (!senderOwns(item.value("UUID").toString(), QString()))
                return;
            if (state != -1 && !acceptsState(key, i, state, "setImage"))
                return;
            // The setters below take no item index, so item i is selected while they run. The
            // former selection must be back before the key is redrawn, and a return added in
            // between would leave the wrong item selected.
            const int selected = key->multiActionItemIndex;
            key->multiActionItemIndex = i;
            if (state != -1)
                key->setState(state);
            key->setTarget(target);
            if (image.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive)) {
                key->setMultiActionTmpDisplayImageData(context, Utilities::getImageFromDataURIScheme(image));
            } else if (!image.isEmpty()) {
                // The item's earlier temporary picture is emptied before the new image is set.
                // Empty text, in the branch below, does just the emptying.
                key->setMultiActionTmpDisplayImageData(context, QByteArray());
                key->setImage(image);
            } else {
                key->setMultiActionTmpDisplayImageData(context, QByteArray());
            }
            key->multiActionItemIndex = selected;
            // Item images are drawn and sent at once, without the throttle that redrawAndSend
            // uses.
            key->updateThisPixmap();
            key->sendThisPixmap();
            emit key->tryToUpdateChoosingLabelPixmap(key);
            return;
        }
    }
}

void OVActionCanvasWidget::onSetState(const QString &context, int state)
{
    // A key already in this state does not match, so repeating a state costs no redraw and no
    // movie start.
    OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) {
        return k->getContext() == context && k->getState(-2) != state && senderOwns(k);
    });
    if (!key || !acceptsState(key, -2, state, "setState"))
        return;
    key->setState(state);
    if (isMultiActionType(key->getActionUUID()))
        return;
    key->tryToStartMotionGraphMovie();
    redrawAndSend(key, false);
}

void OVActionCanvasWidget::onShowAlert(const QString &context)
{
    if (OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context && senderOwns(k); }))
        sendwarnning(key);
}

void OVActionCanvasWidget::onShowOk(const QString &context)
{
    if (OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context && senderOwns(k); }))
        sendOk(key);
}

void OVActionCanvasWidget::sendwarnning(OVActionCanvasLabel *key)
{
    // Alert and OK share the busy flag: an OK that arrives while an alert is up is dropped, not
    // queued.
    if (key && !key->isMarkBusy())
        m_lastAlertTask = showMark(key, true);
}

void OVActionCanvasWidget::sendOk(OVActionCanvasLabel *key)
{
    if (key && !key->isMarkBusy())
        m_lastOkTask = showMark(key, false);
}

QFuture<void> OVActionCanvasWidget::showMark(OVActionCanvasLabel *key, bool alert)
{
    key->setMarkBusy(true);
    key->SendWarnOrOk(alert, !alert);
    // The mark goes at the first poll that finds markMilliseconds reached. With steps of 1000 ms
    // an alert can stay close to six seconds, while an OK overshoots by about 100 ms at most,
    // apart from scheduling delays.
    const int pollMs = alert ? 1000 : 100;
    // The key is looked at only on the GUI thread, in the queued call.
    const QPointer<OVActionCanvasLabel> guarded(key);
    // The task holds its own share of the flag, so it can still read it if the canvas is destroyed
    // during a sleep.
    const std::shared_ptr<std::atomic_bool> closing = m_closing;
    return QtConcurrent::run(QThreadPool::globalInstance(), [guarded, closing, pollMs] {
        QElapsedTimer started;
        started.start();
        do {
            // Testing on both sides of the sleep lets a closing program wait for no more than
            // about one poll step.
            if (closing->load())
                return;
            QThread::msleep(pollMs);
            if (closing->load())
                return;
        } while (started.elapsed() < markMilliseconds);
        // The call is queued to the application object, which outlives the canvas. Key and flag
        // are tested again inside, since either can change while the call waits in the event
        // queue.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [guarded, closing] {
            if (!guarded || closing->load())
                return;
            guarded->SendWarnOrOk(false, false);
            guarded->setMarkBusy(false);
        }, Qt::QueuedConnection);
    });
}
