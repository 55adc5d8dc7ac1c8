#include "keytextentry.h"

#include "actionsettingvalue.h"
#include "keydata.h"
#include "ovactioncanvaslabel.h"
#include "passwordsecrets.h"
#include "simulatedkeyboardevent.h"
#include "textpaste.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

// Typed texts hold the text-input lock until Return was sent; pasted ones queue in TextPaste, which
// holds the same lock to type.

namespace {
constexpr unsigned short returnKeyCode = 36;
}

KeyTextEntry::KeyTextEntry(OVActionCanvasLabel &key, KeyData &data) : key(key), data(data) {}

void KeyTextEntry::press()
{
    const QString entered = text();
    const bool enter = key.getTextActionIsSendingEnter();
    if (!key.getTextActionUseCopyAndPaste())
        type(entered, enter);
    else
        TextPaste::instance().paste(entered, enter, PasswordSecrets::isPasswordAction(key.getActionUUID()));
}

void KeyTextEntry::type(const QString &text, bool sendEnter)
{
    QMutexLocker locker(&TextPaste::typingLock());
    SimulatedKeyboardEvent keyboard;
    keyboard.sendString(text);
    QThread::msleep(50);
    if (sendEnter)
        keyboard.sendKey(returnKeyCode, true);
}

QString KeyTextEntry::text() const
{
    // A password's text is in the secret store; clear text still in Settings (older profiles, or
    // not yet saved) is used as it stands.
    const QJsonObject settings = key.getSettings(-2);
    if (!PasswordSecrets::isPasswordAction(key.getActionUUID()) || settings.contains("pastedText"))
        return ActionSettingValue::stringValue(settings, "pastedText");
    return PasswordSecrets::read(QFileInfo(key.getCurrentProfilePath()).fileName(), data.actionID());
}
