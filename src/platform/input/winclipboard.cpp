#include "winclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

namespace {
// The type clipboard managers read to leave a password out of their history.
const QString kPasswordHint = QStringLiteral("x-kde-passwordManagerHint");
} // namespace

void ClipboardText::onNextFetch(std::function<void()> fetched)
{
    m_fetched = std::move(fetched);
}

QVariant ClipboardText::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (m_fetched && mimeType.startsWith(QLatin1String("text/")))
        std::exchange(m_fetched, {})();
    return QMimeData::retrieveData(mimeType, type);
}

ClipboardText *WinClipboard::copy(const QString &text)
{
    auto *data = new ClipboardText;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
    return data;
}

ClipboardText *WinClipboard::copySecret(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto secret = std::make_unique<ClipboardText>();
    secret->m_previous = std::make_unique<QMimeData>();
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
