#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"
#include "passwordsecrets.h"
#include "simulatedkeyboardevent.h"
#include "winclipboard.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QThread>

// Text entry of the text and password actions, typed or pasted. One process-wide lock keeps texts
// of different keys and of multi-action runs from interleaving; it is held until Return was sent.

namespace {
QRecursiveMutex &textInputLock()
{
    static QRecursiveMutex lock;
    return lock;
}

constexpr unsigned short returnKeyCode = 36;


void pasteText(const QString &text, bool sendEnter, bool secret)
{
    QMutexLocker locker(&textInputLock());
    if (secret)
        WinClipboard::copySecret(text);
    else
        WinClipboard::copy(text);
    SimulatedKeyboardEvent keyboard;
    keyboard.implementSimulateKeyboardInput(WinClipboard::getPasteCommand(), true);
    if (sendEnter)
        keyboard.sendKey(returnKeyCode, true);
}
}

// Types the text, then Return when asked, under the text-input lock.
void OVActionCanvasLabel::onSendString(const QString &text, bool sendEnter)
{
    QMutexLocker locker(&textInputLock());
    SimulatedKeyboardEvent keyboard;
    keyboard.sendString(text);
    QThread::msleep(50);
    if (sendEnter)
        keyboard.sendKey(returnKeyCode, true);
}

// Enters the text through the clipboard and the paste shortcut, then Return when asked.
void OVActionCanvasLabel::onCopyPasteTextData(const QString &text, bool sendEnter)
{
    pasteText(text, sendEnter, false);
}

// The text entry a built-in row starts (keypress.cpp).
void OVActionCanvasLabel::textPress()
{
    const QString text = getTextActionText();
    const bool enter = getTextActionIsSendingEnter();
    if (!getTextActionUseCopyAndPaste())
        onSendString(text, enter);
    else
        pasteText(text, enter, PasswordSecrets::isPasswordAction(getActionUUID()));
}

QString OVActionCanvasLabel::getTextActionText() const
{
    // A password's text is in the secret store; clear text still in Settings (older profiles, or
    // not yet saved) is used as it stands.
    const QJsonObject settings = getSettings(-2);
    if (!PasswordSecrets::isPasswordAction(getActionUUID()) || settings.contains("pastedText"))
        return ActionSettingValue::stringValue(settings, "pastedText");
    const QString actionID = multiActionItemIndex == -1 ? actionData.ActionID
                                                        : addressedItem().value("ActionID").toString();
    return PasswordSecrets::read(QFileInfo(getCurrentProfilePath()).fileName(), actionID);
}
