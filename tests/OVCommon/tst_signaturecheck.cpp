#include "signaturecheck.h"
#include "testenvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Detached Ed25519 signatures made by the openssl tool, checked against the fixture public key.
class TestSignatureCheck : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    static QString fixture(const QString &name) { return QStringLiteral(ORVANE_TEST_SOURCE_DIR "/fixtures/update/") + name; }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString write(const QString &name, const QByteArray &content)
    {
        QFile file(m_folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        return file.fileName();
    }

    static bool openssl(const QStringList &arguments)
    {
        QProcess process;
        process.start("openssl", arguments);
        return process.waitForFinished(30000) && process.exitCode() == 0;
    }

    QByteArray sign(const QString &path, const QString &privateKey)
    {
        const QString signature = path + ".sig";
        if (!openssl({"pkeyutl", "-sign", "-rawin", "-inkey", privateKey, "-in", path, "-out", signature}))
            return {};
        return readFile(signature);
    }

private slots:
    void verifyFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("signer");
        QTest::addColumn<int>("changeAt"); // -1: the file as signed
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("valid");
        const QByteArray body = QByteArray("installer bytes ").repeated(4096);
        QTest::newRow("signed by the trusted key") << body << "update-private.pem" << -1 << "update-public.pem" << true;
        QTest::newRow("one byte changed") << body << "update-private.pem" << 4000 << "update-public.pem" << false;
        QTest::newRow("signed by another key") << body << "other-private.pem" << -1 << "update-public.pem" << false;
        QTest::newRow("no key") << body << "update-private.pem" << -1 << "" << false;
        QTest::newRow("a private key is no public key") << body << "update-private.pem" << -1 << "update-private.pem"
                                                        << false;
    }

    void verifyFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, signer);
        QFETCH(int, changeAt);
        QFETCH(QString, key);
        QFETCH(bool, valid);
        const QString path = write("installer.deb", content);
        QVERIFY(!path.isEmpty());
        const QByteArray signature = sign(path, fixture(signer));
        QCOMPARE(signature.size(), 64);
        if (changeAt >= 0) {
            QByteArray changed = content;
            changed[changeAt] = char(changed[changeAt] ^ 0x20);
            QVERIFY(!write("installer.deb", changed).isEmpty());
        }
        QString error;
        QCOMPARE(SignatureCheck::verifyFile(path, signature, key.isEmpty() ? QByteArray() : readFile(fixture(key)),
                                            &error),
                 valid);
        QCOMPARE(error.isEmpty(), valid);
    }

    void refusesMalformedInput_data()
    {
        QTest::addColumn<int>("signatureBytes");
        QTest::addColumn<bool>("rsaKey");
        QTest::addColumn<bool>("missingFile");
        QTest::newRow("short signature") << 63 << false << false;
        QTest::newRow("empty signature") << 0 << false << false;
        QTest::newRow("RSA key") << 64 << true << false;
        QTest::newRow("missing file") << 64 << false << true;
    }

    void refusesMalformedInput()
    {
        QFETCH(int, signatureBytes);
        QFETCH(bool, rsaKey);
        QFETCH(bool, missingFile);
        const QString path = write("small.bin", "small");
        QByteArray signature = sign(path, fixture("update-private.pem")).left(signatureBytes);
        QByteArray key = readFile(fixture("update-public.pem"));
        if (rsaKey) {
            const QString rsa = m_folder.filePath("rsa.pem");
            QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", rsa}));
            QVERIFY(openssl({"pkey", "-in", rsa, "-pubout", "-out", rsa + ".pub"}));
            key = readFile(rsa + ".pub");
        }
        QString error;
        QVERIFY(!SignatureCheck::verifyFile(missingFile ? path + ".gone" : path, signature, key, &error));
        QVERIFY(!error.isEmpty());
    }
};

ORVANE_TEST_MAIN(TestSignatureCheck)
#include "tst_signaturecheck.moc"
