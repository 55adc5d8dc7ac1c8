#include "textpaste.h"

#include "inputlog.h"
#include "simulatedkeyboardevent.h"
#include "winclipboard.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPointer>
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
    const quint64 job = ++m_job;
    ClipboardText *placed = m_current->secret ? WinClipboard::copySecret(m_current->text)
                                              : WinClipboard::copy(m_current->text);
    // Only a fetch after the shortcut is the window's paste.
    QTimer::singleShot(ManagerWaitMs, this, [this, job, placed = QPointer<ClipboardText>(placed)] {
        if (job != m_job)
            return;
        // Something else was copied meanwhile: the shortcut would paste that.
        if (!placed) {
            end(job, true);
            return;
        }
        placed->onNextFetch([this, job] { QTimer::singleShot(SettleMs, this, [this, job] { end(job, false); }); });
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
    QTimer::singleShot(FetchWaitMs, this, [this, job] { end(job, true); });
}

void TextPaste::end(quint64 job, bool typeText)
{
    if (job != m_job || !m_current)
        return;
    const Job done = *std::exchange(m_current, std::nullopt);
    {
        QMutexLocker locker(&typingLock());
        SimulatedKeyboardEvent keyboard;
        if (typeText) {
            qCInfo(lcInput) << "Text entry: no window fetched the pasted text; it is typed";
            keyboard.sendString(done.text);
            if (done.sendEnter)
                QThread::msleep(SettleMs);
        }
        if (done.sendEnter)
            keyboard.sendKey(returnKeyCode, true);
    }
    startNext();
}
