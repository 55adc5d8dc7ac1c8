#include "textpaste.h"

#include "inputlog.h"
#include "pasteledger.h"
#include "simulatedkeyboardevent.h"
#include "winclipboard.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {
constexpr unsigned short returnKeyCode = 36;
}

TextPaste::TextPaste()
{
    moveToThread(QCoreApplication::instance()->thread());
}

TextPaste &TextPaste::instance()
{
    static TextPaste paste;
    return paste;
}

QRecursiveMutex &TextPaste::typingLock()
{
    static QRecursiveMutex lock;
    return lock;
}

void TextPaste::paste(const QString &text, bool sendEnter, bool secret)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, text, sendEnter, secret] { paste(text, sendEnter, secret); },
                                  Qt::QueuedConnection);
        return;
    }
    m_waiting.append({text, sendEnter, secret});
    startNext();
}

void TextPaste::startNext()
{
    if (m_current || m_waiting.isEmpty())
        return;
    m_current = m_waiting.takeFirst();
    m_fetched = false;
    const quint64 job = ++m_job;
    copy();
    QTimer::singleShot(ManagerWaitMs, this, [this, job] { placed(job, 1); });
}

void TextPaste::copy()
{
    m_placed = m_current->secret ? WinClipboard::copySecret(m_current->text) : WinClipboard::copy(m_current->text);
    // The X server refuses an owner older than the last one: a copy made before this program has
    // heard of another program's copy just before it is lost.
    m_refused = !WinClipboard::holds(m_placed);
}

void TextPaste::placed(quint64 job, int attempt)
{
    if (job != m_job)
        return;
    // Meanwhile this program has heard of the other copy, and its own copy is no longer older.
    if (m_placed && m_refused && attempt < CopyAttempts) {
        qCInfo(lcInput) << "Text entry: the clipboard did not take the text; it is copied again";
        copy();
        QTimer::singleShot(ManagerWaitMs, this, [this, job, attempt] { placed(job, attempt + 1); });
        return;
    }
    // Something else is on the clipboard: the shortcut would paste that.
    if (!m_placed || m_refused) {
        end(job, Outcome::Typed, m_placed ? "the clipboard did not take the text" : "the text was replaced on the "
                                                                                    "clipboard before the paste");
        return;
    }
    // Once something else is copied, a late paste would bring that, not the text.
    connect(m_placed, &QObject::destroyed, this,
            [this, job] { end(job, Outcome::NotTaken, "the clipboard held something else first"); });
    pressShortcut(job);
}

void TextPaste::pressShortcut(quint64 job)
{
    // Only a fetch after the shortcut is the window's paste; the ledger tells which window's.
    PasteLedger::instance().pressed(job, WinClipboard::focusedClient(), m_current->text, m_current->secret,
                                    [this, job] { fetched(job); });
    {
        QMutexLocker locker(&typingLock());
        SimulatedKeyboardEvent keyboard;
        keyboard.implementSimulateKeyboardInput(WinClipboard::getPasteCommand(), true);
    }
    QTimer::singleShot(FetchWaitMs, this, [this, job] { end(job, Outcome::NotTaken, "no window fetched it in time"); });
}

void TextPaste::fetched(quint64 job)
{
    if (job != m_job || !m_current || m_fetched)
        return;
    m_fetched = true;
    QTimer::singleShot(SettleMs, this, [this, job] { end(job, Outcome::Pasted); });
}

void TextPaste::end(quint64 job, Outcome outcome, const char *why)
{
    // A fetch decides: the wait running out or the clipboard changing after it changes nothing.
    if (job != m_job || !m_current || (outcome == Outcome::NotTaken && m_fetched))
        return;
    const Job done = *std::exchange(m_current, std::nullopt);
    if (m_placed)
        disconnect(m_placed, nullptr, this, nullptr);
    {
        QMutexLocker locker(&typingLock());
        SimulatedKeyboardEvent keyboard;
        switch (outcome) {
        case Outcome::Pasted:
            if (done.sendEnter)
                keyboard.sendKey(returnKeyCode, true);
            break;
        case Outcome::Typed:
            qCInfo(lcInput).nospace().noquote() << "Text entry: " << why << "; it is typed";
            keyboard.sendString(done.text);
            if (done.sendEnter) {
                QThread::msleep(SettleMs);
                keyboard.sendKey(returnKeyCode, true);
            }
            break;
        case Outcome::NotTaken:
            // The shortcut may still wait in a busy window: its late fetch gets this text once, a
            // secret nothing, whatever the clipboard holds by then.
            PasteLedger::instance().expire(job);
            qCWarning(lcInput).nospace().noquote()
                << "Text entry: no window took the pasted text (" << why << "); "
                << (done.secret  ? "neither it nor Return was entered, and a later paste of it gets nothing"
                    : m_placed ? "Return is not sent; the text stays on the clipboard, and a later paste of it "
                                 "enters it once, which is logged"
                               : "neither the text nor Return was entered");
            break;
        }
    }
    if (done.secret)
        WinClipboard::putBack(m_placed);
    m_placed.clear();
    startNext();
}
