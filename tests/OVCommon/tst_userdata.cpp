/*
 * Checks how the user token and the user information are stored, read back and protected on disk,
 * and how decryptFile answers good and bad input. Some tests call Utilities in this process,
 * others start a separate tool, so a value that comes back from a second run must have come from
 * storage and not from memory. Both routes work on the same settings file and the same space
 * folder, which lets a test inspect or read here what the tool wrote. Where a failure has to be
 * provoked, the child process is restricted before the tool starts, leaving the test process
 * itself unaffected.
 */
#include "qtaeshandler.h"
#include "readonlyfolder.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

#include <csignal>
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace {
// Runs the user-data tool as a separate process under the test's HOME and returns what it prints.
QString runTool(const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(USERDATATOOL), arguments);
    // False also when the tool could not start. The exit code is then left alone, so callers set
    // theirs to -1 beforehand and their comparison with 0 fails.
    if (!tool.waitForFinished(20000))
        return QStringLiteral("<tool did not finish>");
    if (exitCode)
        *exitCode = tool.exitCode();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// In the child: a usual umask, and every change of a file's mode refused, so the mode a file is
// created with is the mode it keeps (x86-64 system calls).
void createdModesOnly()
{
#if defined(__x86_64__)
    ::umask(022);
    // Jump offsets count from the following instruction. On another architecture the first test
    // falls through to the allow, because call numbers mean something else there. The three mode
    // calls jump 3, 2 and 1 ahead, all landing on the last instruction, which fails with EPERM;
    // every other number reaches the allow before it. Adding or removing an entry means recounting
    // these offsets.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_chmod, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmod, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmodat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
    // An unprivileged process may install a filter only after giving up new privileges, hence the
    // order. The filter stays in force across exec, so it binds the tool. If either call fails,
    // the child leaves with 97 and the caller's check for exit code 0 fails, instead of the test
    // running unfiltered.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        ::_exit(97);
#endif
}

// Owner read and write, nothing for group and others.
bool ownerOnly(const QString &path)
{
    struct stat status {};
    // A missing file counts as not owner-only. The mask drops the file type bits, so a regular
    // file of mode 0644 gives 0644 and is refused.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & 0777) == 0600;
}

QString userInfoPath()
{
    return Utilities::getAppDataLocation() + "/space/user.info";
}

// AES-256-GCM, key and IV all zero (the published GCM test cases 13 and 14).
const QByteArray zeroKey(32, '\0');
const QByteArray emptyCase = QByteArray(12, '\0') + QByteArray::fromHex("530f8afbc74536b9a963b4f1c4cb738b");
const QByteArray blockCase = QByteArray(12, '\0') + QByteArray::fromHex("cea7403d4d606b6e074ec5d3baf39d18")
                             + QByteArray::fromHex("d0d1c8a799996bf0265b98b5d48ab919");
}

class TestUserData : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and each data row, so the folder is back after
    // missingFolderIsAFailure has removed it.
    void init()
    {
        QDir().mkpath(Utilities::getAppDataLocation() + "/space");
    }

    void tokenSurvivesARestart()
    {
        int code = -1;
        runTool({"save-token", "tok-Ω-123"}, &code);
        QCOMPARE(code, 0);
        QCOMPARE(runTool({"token"}), QString::fromUtf8("tok-Ω-123"));
        const QString preferences = QSettings().fileName();
        QVERIFY(ownerOnly(preferences));
        QVERIFY(!QFile(preferences).open(QIODevice::ReadOnly) || !QFile(preferences).readAll().contains("tok-"));
    }

    // A new file holding the token or the user information is never readable by others, not even
    // for a moment: it is owner-only although nothing can narrow its mode after it was created.
    void secretsAreOwnerOnlyFromTheStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("token") << QStringList{"save-token", "secret"};
        QTest::newRow("user information") << QStringList{"save-info", R"({"name":"x"})"};
    }
    void secretsAreOwnerOnlyFromTheStart()
    {
#if !defined(__x86_64__)
        QSKIP("the filter that refuses mode changes is written for x86-64");
#endif
        QFETCH(QStringList, arguments);
        const QString path = arguments.first() == "save-token" ? QSettings().fileName() : userInfoPath();
        // An existing file would keep its old mode, so only a newly created one shows the mode
        // asked for at creation. With umask 022 a plain 0666 creation would end as 0644 and fail
        // the check below.
        QFile::remove(path);
        QProcess tool;
        tool.setChildProcessModifier(createdModesOnly);
        tool.start(QStringLiteral(USERDATATOOL), arguments);
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(ownerOnly(path));
    }

    void signOutReadsBackEmpty()
    {
        runTool({"save-token", "someone"});
        runTool({"save-token", ""});
        QCOMPARE(runTool({"token"}), QString());
        Utilities::saveUserToken(QString());
        QCOMPARE(Utilities::getUserToken(), QString());
    }

    void tokensOfAnyLength_data()
    {
        // 48 is a whole number of 16-byte AES blocks (3 × 16); 1 and 700 (43 × 16 + 12) are not.
        QTest::addColumn<QString>("token");
        QTest::newRow("one character") << "x";
        QTest::newRow("48 characters") << QString(48, 'k');
        QTest::newRow("long") << QString(700, 'z');
    }
    void tokensOfAnyLength()
    {
        QFETCH(QString, token);
        QVERIFY(Utilities::saveUserToken(token));
        QCOMPARE(Utilities::getUserToken(), token);
    }

    void tokenUnderTheLibraryKey()
    {
        QSettings().setValue("OVLibrary/AESKey", "LibraryKey-16chr");
        // The token is encrypted before it is saved, so reading it must undo the storage and then
        // this inner layer, with the key taken from the settings.
        Utilities::saveUserToken(QtAESHandler::encryptECB("inner", "LibraryKey-16chr"));
        QCOMPARE(Utilities::getUserTokenDecryptECB(), QString("inner"));
        QSettings().remove("OVLibrary/AESKey");
    }

    void userInfoSurvivesARestart()
    {
        int code = -1;
        runTool({"save-info", R"({ "name": "Zoë", "id": 7 })"}, &code);
        QCOMPARE(code, 0);
        // The text comes back as compact JSON with its keys sorted, id before name, not as the
        // bytes passed in.
        QCOMPARE(runTool({"info"}), QString::fromUtf8(R"({"id":7,"name":"Zoë"})"));
        QVERIFY(ownerOnly(userInfoPath()));
        QFile file(userInfoPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("\"name\""));
    }

    void shortFilesHoldNoUserInfo_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("1256 bytes") << 1256;
        QTest::newRow("empty") << 0;
    }
    void shortFilesHoldNoUserInfo()
    {
        QFETCH(int, size);
        QFile file(userInfoPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'A'));
        // Closing flushes the bytes, so the read below sees the full size.
        file.close();
        QCOMPARE(Utilities::getLocalUserInfo(), QString());
    }

    void saveIntoReadOnlyFolderKeepsTheOldFile()
    {
        QVERIFY(Utilities::saveLocalUserInfo(R"({"name":"old"})"));
        // Starts as true so that only a save reporting failure can satisfy the check after the
        // block.
        bool saved = true;
        {
            ReadOnlyFolder space(Utilities::getAppDataLocation() + "/space");
            if (!space.isReadOnly())
                QSKIP("cannot make a folder read-only here");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("saveLocalUserInfo: cannot"));
            saved = Utilities::saveLocalUserInfo(R"({"name":"new"})");
        }
        QVERIFY(!saved);
        QCOMPARE(Utilities::getLocalUserInfo(), QString(R"({"name":"old"})"));
    }

    void writeFailingPartWayKeepsTheOldFile()
    {
        QVERIFY(Utilities::saveLocalUserInfo(R"({"name":"old"})"));
        // The tool may write no file larger than 1000 bytes, so its write fails after it began.
        QProcess tool;
        // Exceeding the limit normally kills the process with SIGXFSZ. Ignored, the signal gives
        // way to a write error the tool can report with exit code 1. Both the ignored signal and
        // the limit survive exec. The JSON is only 14 characters, so the test relies on the stored
        // file being larger than 1000 bytes.
        tool.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        tool.start(QStringLiteral(USERDATATOOL), {"save-info", R"({"name":"new"})"});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY(tool.readAllStandardError().contains("saveLocalUserInfo: cannot write"));
        QCOMPARE(Utilities::getLocalUserInfo(), QString(R"({"name":"old"})"));
    }

    void missingFolderIsAFailure()
    {
        QDir(Utilities::getAppDataLocation() + "/space").removeRecursively();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("saveLocalUserInfo: cannot open"));
        QVERIFY(!Utilities::saveLocalUserInfo("{}"));
    }

    void decryptFile_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QString>("warning");
        QByteArray flippedCipher = blockCase;
        // blockCase is 12 bytes of IV, 16 of ciphertext and 16 of tag, 44 in all. Index 14 is the
        // third ciphertext byte, and the last index, 43, lies in the tag.
        flippedCipher[14] = char(flippedCipher[14] ^ 1);
        QByteArray flippedTag = blockCase;
        flippedTag[blockCase.size() - 1] = char(flippedTag[blockCase.size() - 1] ^ 0x80);
        QTest::newRow("empty ciphertext") << emptyCase << zeroKey << true << QByteArray() << QString();
        QTest::newRow("one block") << blockCase << zeroKey << true << QByteArray(16, '\0') << QString();
        // emptyCase is 12 + 16 = 28 bytes, so this is one byte short of an IV and a tag.
        QTest::newRow("27 bytes") << emptyCase.left(27) << zeroKey << false << QByteArray()
                                  << "Encrypted data is too short";
        QTest::newRow("changed ciphertext") << flippedCipher << zeroKey << false << QByteArray()
                                            << "Decryption failed (finalization)";
        QTest::newRow("changed tag") << flippedTag << zeroKey << false << QByteArray()
                                     << "Decryption failed (finalization)";
        QTest::newRow("short key") << blockCase << QByteArray(16, '\0') << false << QByteArray()
                                   << "Decryption key must be 32 bytes";
    }
    void decryptFile()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, key);
        QFETCH(bool, ok);
        QFETCH(QString, warning);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
        // The preset text shows whether a failed call leaves the caller's buffer alone.
        QByteArray output("untouched");
        // The leading :: is needed because this test has the same name as the function and would
        // hide it.
        QCOMPARE(::decryptFile(data, key, output), ok);
        if (ok)
            QTEST(output, "plain");
        else
            QCOMPARE(output, QByteArray("untouched"));
    }
};

ORVANE_TEST_MAIN(TestUserData)
#include "tst_userdata.moc"
