/*
 * Provides the files, keys, signatures and manifests the update tests work with, and drives the
 * windows they open. A test builds the manifest for its installer bytes and passes exactly those
 * bytes to sign(), since the signature covers the text and not the fields. File and signing
 * helpers report failure with an empty result, so callers have to check for one.
 */
#include "updatefixture.h"

#include "testtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace UpdateFixture {

QString fixture(const QString &name)
{
    return QStringLiteral(ORVANE_TEST_SOURCE_DIR "/fixtures/update/") + name;
}

QByteArray publicKey()
{
    QFile file(fixture("update-public.pem"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray sign(const QByteArray &data, const QString &privateKeyFile)
{
    // Holds the data and its signature for this call; the folder and both files go when the
    // function returns.
    QTemporaryDir folder;
    QFile input(folder.filePath("data"));
    if (!input.open(QIODevice::WriteOnly) || input.write(data) != data.size())
        return {};
    // Closing flushes the data to disk before openssl reads it.
    input.close();
    QProcess openssl;
    openssl.start("openssl", {"pkeyutl", "-sign", "-rawin", "-inkey", privateKeyFile, "-in", input.fileName(), "-out",
                              folder.filePath("data.sig")});
    // False from the wait covers both an openssl that did not start and one still running after 30
    // seconds.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return {};
    QFile signature(folder.filePath("data.sig"));
    return signature.open(QIODevice::ReadOnly) ? signature.readAll() : QByteArray();
}

QByteArray manifest(const QByteArray &installer, const QString &fileName, const QString &version)
{
    const QJsonObject fields{{"version", version},
                             {"fileName", fileName},
                             {"size", installer.size()},
                             {"sha256", QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex())}};
    return QJsonDocument(fields).toJson();
}

bool answerMessageBox(int standardButton, int timeoutMs)
{
    QMessageBox *box = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            // The wait keeps events running, so a box that opens later is found as well as one
            // already visible. With several visible, the last in the list is taken.
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *candidate = qobject_cast<QMessageBox *>(widget); candidate && candidate->isVisible())
                    box = candidate;
            }
            return box != nullptr;
        },
        testTime(timeoutMs));
    if (!shown)
        return false;
    QAbstractButton *button = box->button(QMessageBox::StandardButton(standardButton));
    // A box without the wanted button is left open and reported as false.
    if (!button)
        return false;
    button->click();
    return true;
}

void screenshot(QWidget *window, const QString &name)
{
    window->grab().save(QStringLiteral(UPDATE_SCREENSHOT_DIR "/") + name + ".png");
}

}
