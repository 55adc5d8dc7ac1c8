#include "libarchivelibrary.h"
#include "opensslcrypto.h"
#include "runtimelibrary.h"
#include "testenvironment.h"

#include <QTest>

#include <zlib.h>

class TestRuntimeLibrary : public QObject
{
    Q_OBJECT

private slots:
    // A library found by its name gives its functions; a name it lacks is refused and told.
    void resolvesWhatTheLibraryHas()
    {
        RuntimeLibrary zlib("libz.so.1");
        QVERIFY(zlib.isOpen());
        decltype(&zlibVersion) version = nullptr;
        QVERIFY(zlib.resolve("zlibVersion", version));
        QCOMPARE(QByteArray(version()), QByteArray(ZLIB_VERSION));
        decltype(&zlibVersion) missing = nullptr;
        QVERIFY(!zlib.resolve("noSuchFunction", missing));
        QVERIFY(!missing);
        QCOMPARE(QByteArray::fromStdString(zlib.error()), QByteArray("libz.so.1 has no noSuchFunction"));
    }

    void aMissingLibraryIsToldNotOpened()
    {
        RuntimeLibrary absent("libnosuchlibrary.so.7");
        QVERIFY(!absent.isOpen());
        QVERIFY(QByteArray::fromStdString(absent.error()).contains("libnosuchlibrary.so.7"));
        decltype(&zlibVersion) function = nullptr;
        QVERIFY(!absent.resolve("zlibVersion", function));
    }

    // The tables of the libraries the program opens at their first use are whole on this system.
    void tablesOfTheProgramOpen()
    {
        const OpenSslCrypto *crypto = OpenSslCrypto::library();
        QVERIFY(crypto);
        QVERIFY(crypto->digestVerify && crypto->aes256Gcm && crypto->cipherFinal);
        QCOMPARE(OpenSslCrypto::library(), crypto);
        const LibArchiveLibrary *archive = LibArchiveLibrary::library();
        QVERIFY(archive);
        QVERIFY(archive->readNew && archive->writeZipSetCompressionStore && archive->entrySizeIsSet);
    }
};

ORVANE_TEST_MAIN(TestRuntimeLibrary)
#include "tst_runtimelibrary.moc"
