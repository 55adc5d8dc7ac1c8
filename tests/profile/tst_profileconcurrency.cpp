#include "ovprofilemanager.h"
#include "profilefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"

#include <QJsonObject>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <atomic>

// The multi-action worker and the GUI thread write the same profile at once.
class TestProfileConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void twoWritersLoseNothing()
    {
        ProfileFixture::reset();
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile("Orvane[TavrikV2]", "SN1");
        QVERIFY(!main.isEmpty());
        // Every insert from a worker thread is written through at once, so the file grows with each one.
        const int perThread = 400;

        const auto writer = [&](int thread) {
            return QThread::create([=] {
                for (int i = 0; i < perThread; ++i) {
                    ActionData action;
                    action.coordinates = QStringLiteral("%1,%2").arg(thread).arg(i);
                    action.ActionID = QStringLiteral("%1-%2").arg(thread).arg(i);
                    action.UUID = QStringLiteral("com.verrow.orvane.hotkey");
                    store->onInsertAction(main.profileName, main.profilePath, action);
                }
            });
        };
        QThread *first = writer(1);
        QThread *second = writer(2);
        // A failed check below must not leave the writers running into the next test's fresh store.
        const auto joined = qScopeGuard([&] {
            first->wait();
            second->wait();
            delete first;
            delete second;
        });
        first->start();
        second->start();
        QVERIFY(first->wait(testTime(60000)));
        QVERIFY(second->wait(testTime(60000)));

        const QJsonObject actions =
            QJsonDocument::fromJson(readFile(main.manifestPath)).object().value("Actions").toObject();
        QCOMPARE(actions.size(), 2 * perThread);
        for (int thread = 1; thread <= 2; ++thread) {
            for (int i = 0; i < perThread; ++i)
                QVERIFY(actions.contains(QStringLiteral("%1,%2").arg(thread).arg(i)));
        }
        QCOMPARE(store->getProfileData(main.profileName, main.profilePath).manifest.object().value("Actions").toObject(),
                 actions);
    }

    // A profile deleted while another thread keeps saving its manifest stays deleted: the writer's
    // late saves find the folder gone instead of bringing it back.
    void deletedWhileWrittenStaysDeleted()
    {
        ProfileFixture::reset();
        OVProfileManager *store = OVProfileManager::instance();
        for (int round = 0; round < 20; ++round) {
            const ProfileData profile = store->createProfile("Orvane[TavrikV2]", "SN1");
            QVERIFY(!profile.isEmpty());
            const QString folder = QFileInfo(profile.manifestPath).absolutePath();
            std::atomic<bool> stop{false};
            QThread *writer = QThread::create([&] {
                for (int i = 0; !stop; ++i) {
                    ActionData action;
                    action.coordinates = QStringLiteral("0,%1").arg(i % 8);
                    action.ActionID = QString::number(i);
                    action.UUID = QStringLiteral("com.verrow.orvane.hotkey");
                    store->onInsertAction(profile.profileName, profile.profilePath, action);
                }
            });
            writer->start();
            QThread::msleep(5);
            const bool deleted = store->deleteProfile(profile.profileName);
            stop = true;
            QVERIFY(writer->wait(testTime(10000)));
            delete writer;
            QVERIFY2(deleted, qPrintable(folder));
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        }
    }
};

ORVANE_TEST_MAIN(TestProfileConcurrency)
#include "tst_profileconcurrency.moc"
