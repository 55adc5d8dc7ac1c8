#include "imagestruct.h"
#include "keypage.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QtTest>

// The keys of the five actions that draw their picture by name, on a recording device with the
// plugins as they ship: each key sends the picture its sub-action names, whether it was placed from
// the library or saved with the plugin's icon by an earlier version, and the plugin's icon when the
// named picture is gone, without writing anything into the profile.

namespace {
const QString multimedia = QStringLiteral("com.verrow.orvane.system.multimedia");
const QString referenceAction = QStringLiteral("com.test.reference");
const QString rowKey = QStringLiteral("0,0");
const QString referenceKey = QStringLiteral("1,0");
const QStringList shippedPlugins{"com.verrow.orvane.system.multimedia.ovPlugin",
                                 "com.verrow.orvane.device.brightness.ovPlugin", "com.verrow.orvane.page.ovPlugin",
                                 "com.verrow.orvane.profile.rotate.ovPlugin"};

QJsonObject manifestOf(const QString &folder)
{
    return QJsonDocument::fromJson(readFile(folder + "/manifest.json")).object();
}

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + "/" + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}
}

class TestBuiltinKeyPictures : public QObject
{
    Q_OBJECT
    std::unique_ptr<KeyPage> m_page;

    static QString pluginFolder(const QString &uuid)
    {
        return OVPluginManager::instance()->findPluginPathByUUID(uuid);
    }

    // The action as the library places it: its description in the shipped manifest, with settings.
    static QJsonObject placed(const QString &uuid, const QJsonObject &settings)
    {
        const QJsonObject description = OVPluginManager::instance()->findActionDataFromPluginByUUID(uuid);
        return QJsonObject{{"UUID", uuid}, {"Name", description.value("Name")}, {"Settings", settings},
                           {"State", 0}, {"States", description.value("States")}};
    }

    OVActionCanvasLabel *key(const QString &coordinates) const
    {
        const QStringList place = coordinates.split(',');
        return m_page->key(place.at(0).toInt(), place.at(1).toInt());
    }

    // The picture payload of one send of the key.
    QByteArray sent(OVActionCanvasLabel *key) const
    {
        m_page->backend()->clear();
        key->sendThisPixmap();
        for (const ImageStruct &record : m_page->backend()->records()) {
            if (record.type == ImageStruct::KeyImage && !record.payload.isEmpty())
                return record.payload;
        }
        return {};
    }

    // What a key sends that names the plugin-relative picture itself, of the folder of the action.
    QByteArray reference(const QString &uuid, const QString &name, bool knob)
    {
        OVActionCanvasLabel *shown = key(referenceKey);
        ActionData action = shown->getActionData();
        action.UUID = referenceAction;
        action.States = QJsonArray{QJsonObject{{"Image", name}}};
        shown->setController(knob ? "Knob" : "Keypad");
        shown->setActionData(action, false);
        shown->setPluginFilePath(pluginFolder(uuid));
        return sent(shown);
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        // The shipped plugins, copied into the user's plugins so that a test can take a picture away.
        for (const QString &name : shippedPlugins) {
            const QString copy = Utilities::getOrvanePluginsPath() + "/" + name;
            QVERIFY(copyFolder(QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../resources/plugins/") + name, copy));
            OVPluginManager::instance()->addUserPlugin(name, manifestOf(copy));
        }
        // The reference action has no default pictures: nothing replaces the name it is given.
        OVPluginManager::instance()->addUserPlugin(
            "com.test.reference.ovPlugin", QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", referenceAction}}}}});
        QVERIFY(QDir().mkpath(Utilities::getOrvanePluginsPath() + "/com.test.reference.ovPlugin"));
    }

    void init() { m_page = std::make_unique<KeyPage>(); }
    void cleanup() { m_page.reset(); }

    // A multimedia key dragged from the library shows the picture of the sub-action the inspector
    // chose, and another when the choice changes; the profile keeps the state's picture name empty.
    void libraryKeyFollowsItsSubAction()
    {
        QVERIFY(m_page->create({}));
        QMimeData drag;
        drag.setObjectName("ovAction");
        drag.setProperty("ovActionData", OVPluginManager::instance()->findActionDataFromPluginByUUID(multimedia));
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &drag, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(key(rowKey), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &drag, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(key(rowKey), &drop);
        QCOMPARE(key(rowKey)->getActionUUID(), multimedia);
        QCOMPARE(m_page->actionOnDisk(rowKey).value("States").toArray().at(0).toObject().value("Image").toString(),
                 QString());

        const QByteArray playPause = reference(multimedia, "Images/btn_media_play_pause", false);
        const QByteArray volumeUp = reference(multimedia, "Images/btn_media_volume_up", false);
        QVERIFY(!playPause.isEmpty() && playPause != volumeUp);
        key(rowKey)->setSettings(QJsonObject{{"actionIdx", 1}});
        QCOMPARE(sent(key(rowKey)), playPause);
        key(rowKey)->setSettings(QJsonObject{{"actionIdx", 5}});
        QCOMPARE(sent(key(rowKey)), volumeUp);
    }

    // Each action's key on the page sends the picture its settings name, whether its state's name is
    // empty (placed now) or the plugin's icon (saved by an earlier version); the name stays as it was.
    void keySendsTheNamedPicture_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("knob");
        QTest::addColumn<int>("pagePlace"); // the key's page among three, 0 for none of them
        QTest::addColumn<QString>("picture");
        QTest::newRow("multimedia play/pause") << multimedia << QJsonObject{{"actionIdx", 1}} << "" << false << 0
                                               << "Images/btn_media_play_pause";
        QTest::newRow("multimedia saved with the icon")
            << multimedia << QJsonObject{{"actionIdx", 1}} << "Images/icon" << false << 0 << "Images/btn_media_play_pause";
        QTest::newRow("brightness down") << "com.verrow.orvane.device.brightness" << QJsonObject{{"actionIdx", 1}} << ""
                                         << false << 0 << "Images/btn_keybrightness_decrease";
        QTest::newRow("brightness saved with the icon")
            << "com.verrow.orvane.device.brightness" << QJsonObject{} << "Images/icon" << false << 0
            << "Images/btn_keybrightness_increase";
        QTest::newRow("volume knob") << "com.verrow.orvane.system.volume" << QJsonObject{} << "Images/icon" << true
                                     << 0 << "Images/btn_media_volume";
        QTest::newRow("page change on page 3") << "com.verrow.orvane.page.change" << QJsonObject{} << "" << true << 3
                                               << "Images/page_3";
        QTest::newRow("page change on a page not listed")
            << "com.verrow.orvane.page.change" << QJsonObject{} << "" << true << 0 << "Images/changePage";
        QTest::newRow("previous profile") << "com.verrow.orvane.profile.rotate"
                                          << QJsonObject{{"ProfileUUID", "PreviousScene"}} << "Images/icon" << false
                                          << 0 << "Images/prevProfile";
        QTest::newRow("next profile") << "com.verrow.orvane.profile.rotate" << QJsonObject{} << "" << false << 0
                                      << "Images/nextProfile";
    }
    void keySendsTheNamedPicture()
    {
        QFETCH(QString, uuid);
        QFETCH(QJsonObject, settings);
        QFETCH(QString, stored);
        QFETCH(bool, knob);
        QFETCH(int, pagePlace);
        QFETCH(QString, picture);
        QJsonObject action = placed(uuid, settings);
        action.insert("States", QJsonArray{QJsonObject{{"Image", stored}}});
        QVERIFY(m_page->create(QJsonObject{{rowKey, action}}));
        const QString page = m_page->profile().profileName;
        QJsonArray pages{"first.ovProfile", "second.ovProfile"};
        if (pagePlace == 3)
            pages.append(page);
        OVProfileManager::saveProfilePages({{"Current", page}, {"Pages", pages}}, page, m_page->profile().profilePath);
        key(rowKey)->setController(knob ? "Knob" : "Keypad");
        m_page->load();

        const QByteArray expected = reference(uuid, picture, knob);
        QVERIFY(!expected.isEmpty());
        QVERIFY(expected != reference(uuid, "Images/icon", knob));
        QCOMPARE(sent(key(rowKey)), expected);
        QCOMPARE(m_page->actionOnDisk(rowKey).value("States").toArray().at(0).toObject().value("Image").toString(),
                 stored);
    }

    // The picture the rules name is gone from the plugin: the key shows the plugin's icon, and the
    // profile keeps the name empty, so the key follows its sub-action again once the picture is back.
    void missingNamedPictureShowsThePluginIcon()
    {
        const QString file = pluginFolder(multimedia) + "/Images/btn_media_stop.svg";
        QVERIFY(QFile::exists(file));
        QVERIFY(m_page->create(QJsonObject{{rowKey, placed(multimedia, {{"actionIdx", 3}})}}));
        m_page->load();
        const QByteArray stop = reference(multimedia, "Images/btn_media_stop", false);
        const QByteArray icon = reference(multimedia, "Images/icon", false);
        QVERIFY(!icon.isEmpty() && stop != icon);
        const QByteArray kept = readFile(file);
        QVERIFY(QFile::remove(file));
        const QByteArray shown = sent(key(rowKey));
        writeFile(file, kept);
        QCOMPARE(shown, icon);
        QCoreApplication::processEvents();
        QCOMPARE(m_page->actionOnDisk(rowKey).value("States").toArray().at(0).toObject().value("Image").toString(),
                 QString());
        QCOMPARE(sent(key(rowKey)), stop);
    }
};

ORVANE_TEST_MAIN(TestBuiltinKeyPictures)
#include "tst_builtinkeypictures.moc"
