/*
 * Drives the static functions of OVGlobalSettingsManager against a real store file under the test
 * home. init deletes that file before each test, so tests don't depend on one another's values.
 * Values go in and out as QVariant and are checked through the manager, through a second QSettings
 * and as raw bytes. The file's mode and the result of a write that can't succeed are checked too.
 */
#include "ovglobalsettingsmanager.h"
#include "testenvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <sys/stat.h>

// Plugins' global settings: one value per plugin folder name, in their own file.
class TestGlobalSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(OVGlobalSettingsManager::storeFilePath());
    }

    void storeLiesInTheUsersConfigFolder()
    {
        QCOMPARE(OVGlobalSettingsManager::storeFilePath(),
                 TestEnvironment::instance().home() + "/.config/com.verrow.orvane.GlobalSettings.plist");
    }

    void writeReadRemove()
    {
        const QString key = "com.example.counter.ovPlugin";
        QVERIFY(!OVGlobalSettingsManager::readData(key).isValid());
        QVERIFY(OVGlobalSettingsManager::needToReadDataFromOldVersions(key));
        // Removing a key that was never stored counts as success, and neither this nor the reads
        // above may create the file.
        QVERIFY(OVGlobalSettingsManager::removeData(key));
        QVERIFY(!QFile::exists(OVGlobalSettingsManager::storeFilePath()));

        const QJsonObject settings{{"count", 3}, {"label", "Clicks"}, {"nested", QJsonObject{{"on", true}}}};
        QVERIFY(OVGlobalSettingsManager::writeData(key, QJsonDocument(settings).toVariant()));
        QVERIFY(QFile::exists(OVGlobalSettingsManager::storeFilePath()));
        QVERIFY(!OVGlobalSettingsManager::needToReadDataFromOldVersions(key));
        QCOMPARE(QJsonDocument::fromVariant(OVGlobalSettingsManager::readData(key)).object(), settings);
        QVERIFY(!OVGlobalSettingsManager::readData("com.example.other.ovPlugin").isValid());

        QVERIFY(OVGlobalSettingsManager::removeData(key));
        QVERIFY(!OVGlobalSettingsManager::readData(key).isValid());
    }

    // The value is in the file itself, where a later run finds it.
    void valueIsInTheFile()
    {
        const QString key = "com.example.timer.ovPlugin";
        QVERIFY(OVGlobalSettingsManager::writeData(key, QVariantMap{{"seconds", 25}}));
        QFile file(OVGlobalSettingsManager::storeFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // QSettings objects on one file share their values within a process, so the raw bytes are
        // what shows that the value reached the disk. @Variant( starts the INI form of a value
        // without a plain text form, here a map.
        QVERIFY(file.readAll().contains("com.example.timer.ovPlugin=@Variant("));
        QSettings later(OVGlobalSettingsManager::storeFilePath(), QSettings::IniFormat);
        QCOMPARE(later.value(key).toMap().value("seconds").toInt(), 25);
    }

    // Plugins keep their credentials in this file: only its owner may read it, also when it was
    // there before with a wider mode.
    void storeIsOwnerOnly()
    {
        const QString key = "com.example.account.ovPlugin";
        // Under this mask a file created with the usual mode gets 0644, so the 0600 below can't
        // come from the environment. The old mask returns before the first QVERIFY, which leaves
        // the test on failure.
        const mode_t previous = ::umask(022);
        const bool written = OVGlobalSettingsManager::writeData(key, QVariantMap{{"password", "hunter2"}});
        ::umask(previous);
        QVERIFY(written);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(OVGlobalSettingsManager::storeFilePath()).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0600));

        // Widens the existing file to 0604; the next write has to bring it back to 0600.
        QVERIFY(QFile::setPermissions(OVGlobalSettingsManager::storeFilePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        QVERIFY(OVGlobalSettingsManager::writeData(key, QVariantMap{{"password", "hunter3"}}));
        QCOMPARE(::stat(QFile::encodeName(OVGlobalSettingsManager::storeFilePath()).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0600));
    }

    void failedWriteIsReported()
    {
        // A folder at the store's path makes the write fail. It is removed before the result is
        // checked, because a failing QVERIFY returns at once and init's QFile::remove does not
        // delete folders.
        QVERIFY(QDir().mkpath(OVGlobalSettingsManager::storeFilePath()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not write the plugins' global settings"));
        const bool written = OVGlobalSettingsManager::writeData("com.example.x.ovPlugin", 1);
        QDir(OVGlobalSettingsManager::storeFilePath()).removeRecursively();
        QVERIFY(!written);
    }
};

ORVANE_TEST_MAIN(TestGlobalSettings)
#include "tst_globalsettings.moc"
