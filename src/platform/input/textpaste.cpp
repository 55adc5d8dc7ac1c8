#include "textpaste.h"

#include "inputlog.h"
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
    m_placed = m_current->secret ? WinClipboard::copySecret(m_current->text) : WinClipboard::copy(m_current->text);
    // Only a fetch after the shortcut is the window's paste.
    QTimer::singleShot(ManagerWaitMs, this, [this, job] {
        if (job != m_job)
            return;
        // Something else was copied meanwhile: the shortcut would paste that.
        if (!m_placed) {
            end(job, Outcome::Typed);
            return;
        }
        m_placed->onNextFetch([this, job] { fetched(job); });
        // Once something else is copied, a late paste would bring that, not the text.
        connect(m_placed, &QObject::destroyed, this,
                [this, job] { end(job, Outcome::NotTaken, "the clipboard held something else first"); });
        pressShortcut(job);
    });
}

void TextPaste::pressShortcut(quint64 job)
{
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
    if (m_placed) {
        m_placed->onNextFetch({});
        disconnect(m_placed, nullptr, this, nullptr);
    }
    {
        QMutexLocker locker(&typingLock());
        SimulatedKeyboardEvent keyboard;
        switch (outcome) {
        case Outcome::Pasted:
            if (done.sendEnter)
                keyboard.sendKey(returnKeyCode, true);
            break;
        case Outcome::Typed:
            qCInfo(lcInput) << "Text entry: the text was replaced on the clipboard before the paste; it is typed";
            keyboard.sendString(done.text);
            if (done.sendEnter) {
                QThread::msleep(SettleMs);
                keyboard.sendKey(returnKeyCode, true);
            }
            break;
        case Outcome::NotTaken:
            qCWarning(lcInput).nospace().noquote()
                << "Text entry: no window took the pasted text (" << why << "); neither the text nor Return was entered"
                << (m_placed && !done.secret ? "; it stays on the clipboard" : "");
            break;
        }
    }
    if (done.secret)
        WinClipboard::putBack(m_placed);
    m_placed.clear();
    startNext();
}
