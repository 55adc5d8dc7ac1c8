#include "keypage.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QJsonArray>
#include <QMimeData>
#include <QSignalSpy>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");

// Answers the key's questions from a script and counts them.
class ScriptedPrompts : public KeyPrompts
{
public:
    Answer answer;
    int asked = 0;
    QStringList told;
    Answer ask(Question) override
    {
        ++asked;
        return answer;
    }
    void tell(const QString &, const QString &text) override { told.append(text); }
};

// What the action library puts in a drag of one of its rows.
std::unique_ptr<QMimeData> libraryDrag(const QString &uuid, const QJsonArray &controllers = {})
{
    auto data = std::make_unique<QMimeData>();
    data->setObjectName("ovAction");
    data->setProperty("ovActionData", QJsonObject{{"UUID", uuid},
                                                  {"Name", uuid.section('.', -1)},
                                                  {"Controllers", controllers},
                                                  {"Settings", QJsonObject{{"fromLibrary", true}}},
                                                  {"States", QJsonArray{QJsonObject{{"Image", "x.png"}}}}});
    return data;
}

bool enter(OVActionCanvasLabel *key, QMimeData *data)
{
    QDragEnterEvent event(QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(key, &event);
    return event.isAccepted();
}

bool drop(OVActionCanvasLabel *key, QMimeData *data)
{
    QDropEvent event(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(key, &event);
    return event.isAccepted();
}
}

// Drags, drops and deletions on the keys of a recording device over a real profile: what the
// profile file holds afterwards, what the device was handed and which questions were asked.
class TestKeyEdit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KeyPage> m_page;
    ScriptedPrompts m_prompts;

    OVActionCanvasLabel *key() const { return m_page->key(0, 0); }
    OVActionCanvasLabel *place(const QString &uuid, const QJsonObject &settings = {})
    {
        const QJsonObject stored{{"UUID", uuid}, {"Settings", settings}, {"State", 0}, {"States", QJsonArray{QJsonObject{}}}};
        if (!m_page->create(QJsonObject{{"0,0", stored}}))
            return nullptr;
        m_page->load();
        return key();
    }

private slots:
    void initTestCase()
    {
        qputenv("ORVANE_PLUGIN_PORT", "0");
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        KeyPrompts::install(&m_prompts);
    }

    void cleanupTestCase() { KeyPrompts::install(nullptr); }

    void init()
    {
        m_page = std::make_unique<KeyPage>();
        QVERIFY(m_page->create({}));
        m_prompts = ScriptedPrompts();
        Utilities::setShowQueryDeleteActionDialogFlag(true);
        Utilities::setShowQueryReplaceActionDialogFlag(true);
    }

    void libraryDragIsTakenOrRefused_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QJsonArray>("controllers");
        QTest::addColumn<QString>("keyKind");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("told");
        QTest::newRow("no controllers on a key") << prefix + "system.hotkey" << QJsonArray() << "Keypad" << true << false;
        QTest::newRow("no controllers on a knob") << prefix + "system.hotkey" << QJsonArray() << "Knob" << false << false;
        QTest::newRow("knob action on a knob") << prefix + "system.volume" << QJsonArray{"Knob"} << "Knob" << true << false;
        QTest::newRow("knob-only action on a key") << prefix + "system.volume" << QJsonArray{"Knob"} << "Keypad" << false
                                                  << false;
        QTest::newRow("next page with one page") << prefix + "page.next" << QJsonArray() << "Keypad" << false << true;
        QTest::newRow("page change with one page") << prefix + "page.change" << QJsonArray() << "Keypad" << false << true;
    }

    void libraryDragIsTakenOrRefused()
    {
        QFETCH(QString, uuid);
        QFETCH(QJsonArray, controllers);
        QFETCH(QString, keyKind);
        QFETCH(bool, taken);
        QFETCH(bool, told);
        key()->setController(keyKind);
        const auto data = libraryDrag(uuid, controllers);
        QCOMPARE(enter(key(), data.get()), taken);
        QCOMPARE(m_prompts.told.size(), told ? 1 : 0);
    }

    // The escapes a file drag may carry: only the listed ones are undone, "%25" only once.
    void fileDragFindsThePath_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<bool>("taken");
        QTest::newRow("hash escaped") << "a#b" << "a%23b" << true;
        QTest::newRow("space escaped is not undone") << "a b" << "a%20b" << false;
        QTest::newRow("literal %20 in the name") << "a%20b" << "a%20b" << true;
        QTest::newRow("percent then 23 stays %23") << "c%23" << "c%2523" << true;
        QTest::newRow("missing file") << "present" << "absent" << false;
    }

    void fileDragFindsThePath()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, dragged);
        QFETCH(bool, taken);
        const QString folder = TestEnvironment::instance().home() + "/drops";
        QDir().mkpath(folder);
        QFile file(folder + "/" + fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QMimeData data;
        data.setText("file://" + folder + "/" + dragged);
        QCOMPARE(enter(key(), &data), taken);
        key()->setController("Knob");
        QVERIFY(!enter(key(), &data));
    }

    void keyDragNeedsTheSameKind()
    {
        OVActionCanvasLabel *knob = m_page->key(1, 0);
        knob->setController("Knob");
        auto *moved = new QMimeData;
        moved->setParent(m_page->key(2, 0));
        moved->setText("ovActionCanvasLabel");
        QVERIFY(enter(key(), moved));
        QCOMPARE(moved->objectName(), QStringLiteral("ovActionCanvasLabel"));
        QVERIFY(!enter(knob, moved));
        QMimeData orphan;
        orphan.setText("ovActionCanvasLabel");
        QVERIFY(!enter(key(), &orphan));
    }

    // A hotkey from the library: its defaults under the key's coordinates, a fresh ActionID, the
    // key's picture handed to the device.
    void libraryDropPlacesTheAction()
    {
        const auto data = libraryDrag(prefix + "system.hotkey");
        QVERIFY(enter(key(), data.get()));
        m_page->backend()->clear();
        QVERIFY(drop(key(), data.get()));
        const QJsonObject stored = m_page->actionOnDisk("0,0");
        QCOMPARE(stored.value("UUID").toString(), prefix + "system.hotkey");
        const QJsonObject settings = stored.value("Settings").toObject();
        QCOMPARE(settings.value("Coalesce").toBool(), true);
        QCOMPARE(settings.value("Hotkeys").toArray().size(), 3);
        QCOMPARE(settings.value("hotkeyRadioButtonIndex").toInt(), -1);
        QVERIFY(!stored.value("ActionID").toString().isEmpty());
        QVERIFY(!m_page->backend()->records().isEmpty());
        QCOMPARE(m_prompts.asked, 0);

        // A second drop of the same row is a second action with its own identifier.
        const QString first = stored.value("ActionID").toString();
        m_prompts.answer = {true, false};
        QVERIFY(enter(m_page->key(1, 0), data.get()));
        QVERIFY(drop(m_page->key(1, 0), data.get()));
        QVERIFY(m_page->actionOnDisk("1,0").value("ActionID").toString() != first);
    }

    void declinedReplaceKeepsTheAction()
    {
        QVERIFY(place(prefix + "system.website", {{"path", "https://example.org"}}));
        const QJsonObject before = m_page->actionOnDisk("0,0");
        const auto data = libraryDrag(prefix + "system.hotkey");
        QVERIFY(enter(key(), data.get()));
        m_prompts.answer = {false, false};
        QVERIFY(drop(key(), data.get()));
        QCOMPARE(m_prompts.asked, 1);
        QCOMPARE(m_page->actionOnDisk("0,0"), before);

        m_prompts.answer = {true, false};
        QVERIFY(enter(key(), data.get()));
        QVERIFY(drop(key(), data.get()));
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), prefix + "system.hotkey");
    }

    void backToParentKeyRefusesDrops()
    {
        QVERIFY(place(prefix + "profile.backtoparent"));
        const auto data = libraryDrag(prefix + "system.hotkey");
        QVERIFY(!drop(key(), data.get()));
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), prefix + "profile.backtoparent");
    }

    // "AskNoMore" counts only with a confirmation; Cancel keeps the question and the action.
    void deleteAsksUntilToldNotTo_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("askNoMore");
        QTest::addColumn<bool>("stillAsking");
        QTest::newRow("confirm") << true << false << true;
        QTest::newRow("confirm, ask no more") << true << true << false;
        QTest::newRow("cancel, ask no more") << false << true << true;
    }

    void deleteAsksUntilToldNotTo()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, askNoMore);
        QFETCH(bool, stillAsking);
        QVERIFY(place(prefix + "system.website"));
        m_prompts.answer = {confirm, askNoMore};
        key()->requestDeleteAction();
        QCOMPARE(m_prompts.asked, 1);
        QCOMPARE(m_page->actionOnDisk("0,0").isEmpty(), confirm);
        QCOMPARE(key()->haveAction(), !confirm);
        QCOMPARE(Utilities::getShowQueryDeleteActionDialogFlag(), stillAsking);
    }

    // A folder key's child profile goes with it; a "ProfileUUID" that climbs out touches nothing.
    void deletedFolderKeyTakesOnlyItsChild_data()
    {
        QTest::addColumn<bool>("climbs");
        QTest::newRow("own child") << false;
        QTest::newRow("../../x") << true;
    }

    void deletedFolderKeyTakesOnlyItsChild()
    {
        QFETCH(bool, climbs);
        const QString outside = QDir::cleanPath(m_page->profile().profilePath + "/../../x");
        QVERIFY(QDir().mkpath(outside));
        const ProfileData child = OVProfileManager::instance()->createFolderActionProfile(
            KeyPage::model, m_page->profile().profileName, prefix + "profile.openchild");
        QVERIFY(!child.isEmpty());
        const QString name = climbs ? QStringLiteral("../../x") : child.profileName;
        const QJsonObject stored{{"UUID", prefix + "profile.openchild"}, {"Settings", QJsonObject{{"ProfileUUID", name}}}};
        QVERIFY(OVProfileManager::instance()->onInsertActions(m_page->profile().profileName,
                                                              m_page->profile().profilePath, {{"0,0", stored}}));
        m_page->load();
        Utilities::setShowQueryDeleteActionDialogFlag(false);
        key()->requestDeleteAction();
        QCOMPARE(m_prompts.asked, 0);
        QVERIFY(m_page->actionOnDisk("0,0").isEmpty());
        QVERIFY(QFileInfo::exists(outside));
        QCOMPARE(QFileInfo::exists(child.profilePath), climbs);
    }

    // Ctrl+C, Ctrl+V on one key: the key keeps a picture, and the record can be pasted again.
    void pasteOntoItsOwnKeyKeepsThePicture()
    {
        const QString images = m_page->profile().profilePath + "/Images";
        QVERIFY(QDir().mkpath(images));
        QImage picture(72, 72, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(images + "/own.png"));
        const QJsonObject stored{{"UUID", prefix + "system.website"}, {"Controller", "Keypad"}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", "own.png"}}}}};
        QVERIFY(OVProfileManager::instance()->onInsertActions(m_page->profile().profileName,
                                                              m_page->profile().profilePath, {{"0,0", stored}}));
        m_page->load();
        QList<QMimeData *> records;
        key()->MultiMyCopy(&records);
        QCOMPARE(records.size(), 1);
        const auto pictureOf = [&](int column) {
            return images + "/" + m_page->actionOnDisk(QString("%1,0").arg(column)).value("States").toArray().at(0)
                .toObject().value("Image").toString();
        };
        QVERIFY(key()->MultiMyPaste(records.first(), false));
        QVERIFY(QImage(pictureOf(0)).pixelColor(1, 1) == QColor(Qt::red));
        QVERIFY(m_page->key(1, 0)->MultiMyPaste(records.first(), false));
        QVERIFY(QImage(pictureOf(1)).pixelColor(1, 1) == QColor(Qt::red));
        QVERIFY(pictureOf(0) != pictureOf(1));
        qDeleteAll(records);
    }

    void pasteRefusesOtherKinds()
    {
        QVERIFY(place(prefix + "system.website"));
        QList<QMimeData *> records;
        key()->MultiMyCopy(&records);
        m_page->key(1, 0)->setController("Knob");
        QVERIFY(!m_page->key(1, 0)->MultiMyPaste(records.first(), false));
        QVERIFY(m_page->actionOnDisk("1,0").isEmpty());
        records.first()->setObjectName("other");
        QVERIFY(!m_page->key(2, 0)->MultiMyPaste(records.first(), false));
        qDeleteAll(records);
    }

    // Each pasted folder key gets a child profile of its own, a copy of the source's.
    void pastedFolderKeysGetTheirOwnChild()
    {
        const ProfileData child = OVProfileManager::instance()->createFolderActionProfile(
            KeyPage::model, m_page->profile().profileName, prefix + "profile.openchild");
        const QJsonObject stored{{"UUID", prefix + "profile.openchild"}, {"Controller", "Keypad"},
                                 {"Settings", QJsonObject{{"ProfileUUID", child.profileName}}}};
        QVERIFY(OVProfileManager::instance()->onInsertActions(m_page->profile().profileName,
                                                              m_page->profile().profilePath, {{"0,0", stored}}));
        m_page->load();
        QList<QMimeData *> records;
        key()->MultiMyCopy(&records);
        OVActionCanvasLabel::CurrentCopyDevice = KeyPage::model;
        QVERIFY(m_page->key(1, 0)->MultiMyPaste(records.first(), false));
        QVERIFY(m_page->key(2, 0)->MultiMyPaste(records.first(), false));
        const QString first = m_page->actionOnDisk("1,0").value("Settings").toObject().value("ProfileUUID").toString();
        const QString second = m_page->actionOnDisk("2,0").value("Settings").toObject().value("ProfileUUID").toString();
        QVERIFY(!first.isEmpty() && first != second && first != child.profileName);
        for (const QString &name : {first, second})
            QVERIFY(QFileInfo::exists(m_page->profile().profilePath + "/profiles/" + name + "/manifest.json"));
        // A folder key copied from a device of another model is refused.
        OVActionCanvasLabel::CurrentCopyDevice = QStringLiteral("other");
        QVERIFY(!m_page->key(3, 0)->MultiMyPaste(records.first(), false));
        qDeleteAll(records);
    }

    // A key dragged onto another: a move empties the source, a swap stores both and hands both
    // pictures over in one list; a grey placeholder makes the swap a move; a routine takes the
    // dragged hotkey as an item.
    void draggedKeyMovesOrSwaps_data()
    {
        QTest::addColumn<QString>("targetUuid");
        QTest::addColumn<bool>("targetGrey");
        QTest::addColumn<QString>("expectedAtTarget");
        QTest::addColumn<QString>("expectedAtSource");
        QTest::addColumn<int>("itemsAdded");
        const QString hotkeyType = prefix + "system.hotkey";
        QTest::newRow("move onto an empty key") << QString() << false << hotkeyType << QString() << 0;
        QTest::newRow("swap") << prefix + "system.website" << false << hotkeyType << prefix + "system.website" << 0;
        QTest::newRow("grey target: a move") << prefix + "system.website" << true << hotkeyType << QString() << 0;
        QTest::newRow("onto a routine") << prefix + "multiactions.routine" << false << prefix + "multiactions.routine"
                                        << QString() << 1;
    }

    void draggedKeyMovesOrSwaps()
    {
        QFETCH(QString, targetUuid);
        QFETCH(bool, targetGrey);
        QFETCH(QString, expectedAtTarget);
        QFETCH(QString, expectedAtSource);
        QFETCH(int, itemsAdded);
        QJsonObject actions{{"0,0", QJsonObject{{"UUID", prefix + "system.hotkey"}, {"Controller", "Keypad"}, {"SupportedInMultiActions", true},
                                                {"States", QJsonArray{QJsonObject{{"Image", ""}}}}}}};
        if (!targetUuid.isEmpty())
            actions.insert("1,0", QJsonObject{{"UUID", targetUuid}, {"Controller", "Keypad"},
                                              {"States", QJsonArray{QJsonObject{{"Image", ""}, {"isGrey", targetGrey}}}}});
        QVERIFY(m_page->create(actions));
        m_page->load();
        OVActionCanvasLabel *source = key();
        OVActionCanvasLabel *target = m_page->key(1, 0);
        QSignalSpy items(target, &OVActionCanvasLabel::sigAddMultiActionItem);
        QSignalSpy handOvers(m_page->backend(), &RecordingDeviceBackend::submitted);
        auto *moved = new QMimeData;
        moved->setParent(source);
        moved->setText("ovActionCanvasLabel");
        QVERIFY(enter(target, moved));
        QVERIFY(drop(target, moved));
        QCOMPARE(m_page->actionOnDisk("1,0").value("UUID").toString(), expectedAtTarget);
        QCOMPARE(m_page->actionOnDisk("0,0").value("UUID").toString(), expectedAtSource);
        QCOMPARE(source->getActionUUID(), expectedAtSource);
        QCOMPARE(items.size(), itemsAdded);
        if (!expectedAtSource.isEmpty()) {
            QCOMPARE(handOvers.size(), 1);
            const QList<ImageStruct> list = handOvers.first().first().value<QList<ImageStruct>>();
            QVERIFY(list.size() >= 2);
            QCOMPARE(list.at(0).location, target->getLocation());
            QCOMPARE(list.at(1).location, source->getLocation());
        }
    }

    // A left double click opens what the key stands for, on its release; a grey key goes to page 1.
    void doubleClickOpensTheKey_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("folder") << prefix + "profile.openchild" << false << QByteArray(SIGNAL(doubleClickedFolderAction(ActionData, bool)));
        QTest::newRow("back") << prefix + "profile.backtoparent" << false << QByteArray(SIGNAL(doubleClickedReturnAction(ActionData, bool)));
        QTest::newRow("random opens the routine editor") << prefix + "multiactions.random" << false
                                                         << QByteArray(SIGNAL(doubleClickedMultiAction(OVActionCanvasLabel *)));
        QTest::newRow("next page") << prefix + "page.next" << false << QByteArray(SIGNAL(sigNextPage()));
        QTest::newRow("grey folder goes to page 1") << prefix + "profile.openchild" << true
                                                    << QByteArray(SIGNAL(sigGotoFirstPage(QString)));
    }

    void doubleClickOpensTheKey()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, grey);
        QFETCH(QByteArray, signal);
        const QJsonObject state{{"Image", ""}, {"isGrey", grey}};
        const QJsonObject stored{{"UUID", uuid}, {"State", 0}, {"States", QJsonArray{state}}};
        QVERIFY(m_page->create(QJsonObject{{"0,0", stored}}));
        m_page->load();
        QSignalSpy opened(key(), signal.constData());
        QSignalSpy folder(key(), SIGNAL(doubleClickedFolderAction(ActionData, bool)));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                        QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(key(), &click);
        }
        QCOMPARE(opened.size(), 1);
        if (grey)
            QCOMPARE(folder.size(), 0);
        QVERIFY(key()->isOnClickStyles());
    }
};

ORVANE_TEST_MAIN(TestKeyEdit)
#include "tst_keyedit.moc"
