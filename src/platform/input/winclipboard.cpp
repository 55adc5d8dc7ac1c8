#include "winclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace {
// The type clipboard managers read to leave a password out of their history.
const QString kPasswordHint = QStringLiteral("x-kde-passwordManagerHint");
} // namespace

void WinClipboard::copy(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void WinClipboard::copySecret(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto *previous = new QMimeData;
    if (const QMimeData *held = clipboard->mimeData()) {
        for (const QString &format : held->formats())
            previous->setData(format, held->data(format));
    }
    auto *secret = new QMimeData;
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
