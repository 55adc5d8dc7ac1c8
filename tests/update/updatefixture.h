#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// What the update tests share: the fixture keys, signing with openssl, and answering a message box.
namespace UpdateFixture {
// tests/fixtures/update/<name>.
QString fixture(const QString &name);
QByteArray publicKey();
// The detached Ed25519 signature "openssl pkeyutl" makes of data with the private key file.
QByteArray sign(const QByteArray &data, const QString &privateKeyFile);
// The manifest the update server publishes beside an installer: its version, file name, size and
// SHA-256, the document the ".sig" signs.
QByteArray manifest(const QByteArray &installer, const QString &fileName, const QString &version);
// Presses the button of the next message box that shows within the time; false when none did.
bool answerMessageBox(int standardButton, int timeoutMs = 10000);
// Saves a window's picture under the build tree (not committed).
void screenshot(QWidget *window, const QString &name);
}
