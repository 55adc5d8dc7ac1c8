#include "winclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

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
    auto *previous = new QMimeData;
    if (const QMimeData *held = clipboard->mimeData()) {
        for (const QString &format : held->formats())
            previous->setData(format, held->data(format));
    }
    auto *secret = new ClipboardText;
    secret->setText(text);
    secret->setData(kPasswordHint, QByteArrayLiteral("secret"));
    clipboard->setMimeData(secret);
    const QPointer<QMimeData> placed = secret;
    QTimer::singleShot(SecretLifetimeMs, clipboard, [clipboard, placed, previous] {
        if (placed && clipboard->mimeData() == placed.data()) {
            if (previous->formats().isEmpty()) {
                clipboard->clear();
                delete previous;
            } else {
                clipboard->setMimeData(previous);
            }
        } else {
            delete previous;
        }
    });
    return secret;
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
