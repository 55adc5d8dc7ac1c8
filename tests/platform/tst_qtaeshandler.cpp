/*
 * Checks AES-128-ECB text encryption three ways: back through its own decryption, against the
 * openssl command-line tool, and with input that cannot be decrypted. Each _data() slot supplies
 * rows to the slot it is named after, which runs once per row. The last slot stores the key in
 * QSettings, where a decryption given no key picks it up.
 */
#include "qtaeshandler.h"
#include "testenvironment.h"

#include <QProcess>
#include <QStandardPaths>

namespace {
const QString key = QStringLiteral("TestKey-16-chars");

// What the openssl command-line tool makes of the text under the key.
QString opensslEncrypt(const QString &text)
{
    QProcess openssl;
    // -K takes the key as hex digits, so 16 characters become 32; -A keeps the base64 on one line
    // for a direct comparison.
    openssl.start("openssl", {"enc", "-aes-128-ecb", "-nosalt", "-base64", "-A", "-K",
                              QString::fromLatin1(key.toUtf8().toHex())});
    openssl.write(text.toUtf8());
    // End of input makes the tool pad and write its last block.
    openssl.closeWriteChannel();
    openssl.waitForFinished(10000);
    return QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
}
}

class TestQtAESHandler : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("one block less one") << QString(15, 'a');
        // A full block gains a whole block of padding, so 16 bytes encrypt to 32, while 15 gain
        // one byte and give 16.
        QTest::newRow("exactly one block") << QString(16, 'b');
        QTest::newRow("json") << R"({"token":"abc","name":"Zoë"})";
        QTest::newRow("non-latin") << QString::fromUtf8("用户信息 ✓");
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        const QString cipher = QtAESHandler::encryptECB(text, key);
        QVERIFY(!cipher.isEmpty());
        QCOMPARE(QString::fromUtf8(cipher.toUtf8()), cipher);
        QCOMPARE(QtAESHandler::decryptECB(cipher, key), text);
        // Empty text is let through, since a failed decryption gives an empty string too.
        QVERIFY(QtAESHandler::decryptECB(cipher, "Another-16-chars") != text || text.isEmpty());
    }

    void matchesStandardAes128Ecb()
    {
        if (QStandardPaths::findExecutable("openssl").isEmpty())
            QFAIL("the openssl command-line tool is needed to cross-check AES-128-ECB");
        for (const QString &text : {QString(), QString("hello"), QString(40, 'x')})
            QCOMPARE(QtAESHandler::encryptECB(text, key), opensslEncrypt(text));
    }

    void garbageDecryptsToEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("not base64") << "@@@@";
        QTest::newRow("short block") << QString::fromLatin1(QByteArray(10, 'x').toBase64());
        // One whole block, so its length alone does not give it away.
        QTest::newRow("bad padding") << QString::fromLatin1(QByteArray(16, '\0').toBase64());
    }
    void garbageDecryptsToEmpty()
    {
        QFETCH(QString, text);
        QCOMPARE(QtAESHandler::decryptECB(text, key), QString());
    }

    void ownKeyIsASetting()
    {
        QSettings().setValue("OVLibrary/AESKey", key);
        QCOMPARE(QtAESHandler::decryptECB(QtAESHandler::encryptECB("secret", key)), QString("secret"));
        QSettings().remove("OVLibrary/AESKey");
        // With the setting gone the same call must fail to find the key, so a key kept from the
        // call before would show here.
        QVERIFY(QtAESHandler::decryptECB(QtAESHandler::encryptECB("secret", key)) != "secret");
    }
};

ORVANE_TEST_MAIN(TestQtAESHandler)
#include "tst_qtaeshandler.moc"
