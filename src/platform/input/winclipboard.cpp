#include "winclipboard.h"

#include "pasteledger.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
// The type clipboard managers read to leave a password out of their history.
const QString kPasswordHint = QStringLiteral("x-kde-passwordManagerHint");

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The client that made a window: the part of its id the server gives every window of one client.
quint32 clientOf(xcb_connection_t *connection, xcb_window_t window)
{
    return window & ~xcb_get_setup(connection)->resource_id_mask;
}

// Notes whose request for a selection Qt is answering, from the event until the next one.
class SelectionRequests : public QAbstractNativeEventFilter
{
public:
    static SelectionRequests &instance()
    {
        static SelectionRequests requests;
        return requests;
    }

    void install()
    {
        if (m_installed || !QCoreApplication::instance())
            return;
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_installed = true;
    }

    xcb_window_t requestor() const { return m_requestor; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_SELECTION_REQUEST) {
            m_requestor = XCB_NONE;
            return false;
        }
        // Qt answers it right after this filter; whatever runs later is no longer that answer.
        m_requestor = reinterpret_cast<const xcb_selection_request_event_t *>(event)->requestor;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { m_requestor = XCB_NONE; },
                                  Qt::QueuedConnection);
        return false;
    }

private:
    bool m_installed = false;
    xcb_window_t m_requestor = XCB_NONE;
};
} // namespace

QVariant ClipboardText::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType.startsWith(QLatin1String("text/"))) {
        const WinClipboard::Fetcher fetcher = WinClipboard::fetcher();
        if (const std::optional<QString> answer = PasteLedger::instance().answer(fetcher.client, fetcher.external))
            return *answer;
    }
    return QMimeData::retrieveData(mimeType, type);
}

ClipboardText *WinClipboard::copy(const QString &text)
{
    SelectionRequests::instance().install();
    auto *data = new ClipboardText;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
    return data;
}

ClipboardText *WinClipboard::copySecret(const QString &text)
{
    SelectionRequests::instance().install();
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto secret = std::make_unique<ClipboardText>();
    // Put back as this program's own, so that a late paste of the secret cannot fetch it.
    secret->m_previous = std::make_unique<ClipboardText>();
    if (const QMimeData *held = clipboard->mimeData()) {
        for (const QString &format : held->formats())
            secret->m_previous->setData(format, held->data(format));
    }
    secret->setText(text);
    secret->setData(kPasswordHint, QByteArrayLiteral("secret"));
    clipboard->setMimeData(secret.get());
    return secret.release();
}

void WinClipboard::putBack(ClipboardText *secret)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!secret || !secret->m_previous || !holds(secret))
        return;
    if (secret->m_previous->formats().isEmpty())
        clipboard->clear();
    else
        clipboard->setMimeData(secret->m_previous.release());
}

bool WinClipboard::holds(const ClipboardText *text)
{
    return text && QGuiApplication::clipboard()->mimeData() == text;
}

void WinClipboard::clearClipboard()
{
    // Only a record this program made carries the name; another program's data never does.
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *held = clipboard->mimeData();
    if (held && held->objectName() == QLatin1String("ovCopyAction"))
        clipboard->clear();
}

QStringList WinClipboard::getPasteCommand()
{
    return {QStringLiteral("Control"), QStringLiteral("V")};
}

WinClipboard::Fetcher WinClipboard::fetcher()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return {};
    if (const xcb_window_t requestor = SelectionRequests::instance().requestor())
        return {clientOf(connection, requestor), true};
    return {xcb_get_setup(connection)->resource_id_base, false};
}

quint32 WinClipboard::focusedClient()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return 0;
    xcb_window_t window = XCB_NONE;
    if (xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
        window = focus->focus;
        std::free(focus);
    }
    if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT) {
        // The focus follows the pointer: the top-level window under it.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        window = XCB_NONE;
        if (xcb_query_pointer_reply_t *pointer = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr)) {
            window = pointer->child;
            std::free(pointer);
        }
    }
    return window == XCB_NONE ? 0 : clientOf(connection, window);
}
