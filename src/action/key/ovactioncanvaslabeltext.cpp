#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"
#include "passwordsecrets.h"
#include "simulatedkeyboardevent.h"
#include "textpaste.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

// Text entry of the text and password actions, typed or pasted. Typed texts hold the text-input
// lock until Return was sent; pasted ones queue in TextPaste, which holds the same lock to type.

namespace {
constexpr unsigned short returnKeyCode = 36;
}

// Types the text, then Return when asked, under the text-input lock.
void OVActionCanvasLabel::onSendString(const QString &text, bool sendEnter)
{
    QMutexLocker locker(&TextPaste::typingLock());
    SimulatedKeyboardEvent keyboard;
    keyboard.sendString(text);
    QThread::msleep(50);
    if (sendEnter)
        keyboard.sendKey(returnKeyCode, true);
}

// Enters the text through the clipboard and the paste shortcut, then Return when asked; a window
// that does not paste gets it typed.
void OVActionCanvasLabel::onCopyPasteTextData(const QString &text, bool sendEnter)
{
    TextPaste::instance().paste(text, sendEnter, false);
}

// The text entry a built-in row starts (keypress.cpp).
void OVActionCanvasLabel::textPress()
{
    const QString text = getTextActionText();
    const bool enter = getTextActionIsSendingEnter();
    if (!getTextActionUseCopyAndPaste())
        onSendString(text, enter);
    else
        TextPaste::instance().paste(text, enter, PasswordSecrets::isPasswordAction(getActionUUID()));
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
