/*
 * Fills folders with small ImageMagick pictures and runs the skin sets, the slot box, the settings
 * page and the style transfer on them. A RecordingDeviceBackend takes the keyboard's place and
 * keeps the packets handed over, while ScriptedPrompts answers the page's questions and keeps what
 * was asked. Most cases work in one temporary directory whose skins, slot file and settings init
 * clears; the settings window case uses the application's data folder and cleans up after itself.
 * The transfer cases wait for the page's finished signal before they count packets, since the
 * sending goes on after the call that starts it.
 */
#include "imagestruct.h"
#include "keycapskinsets.h"
#include "keycapstyletransfer.h"
#include "ovdevice.h"
#include "recordingdevicebackend.h"
#include "settingsfixture.h"
#include "sibrowprokeycapskinwidget.h"
#include "ovsetting.h"
#include "subcombobox.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QProgressDialog>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

namespace {
// Draws a picture of the size with ImageMagick (once per size, colour and kind, copied after);
// false when it could not.
bool drawPicture(const QString &path, const QString &size, const QString &colour = "steelblue")
{
    // Static, so the drawn originals last until the process ends and serve later cases too. Size,
    // colour and suffix make up the name, as in 120x60steelblue.jpg, so a jpg and a png of the
    // same look are drawn separately.
    static QTemporaryDir drawn;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString original = drawn.filePath(size + colour + "." + QFileInfo(path).suffix());
    if (!QFileInfo::exists(original)) {
        QProcess convert;
        convert.start("convert", {"-size", size, "xc:" + colour, original});
        if (!convert.waitForFinished(30000) || convert.exitCode() != 0)
            return false;
    }
    // QFile::copy refuses to overwrite, so an earlier file at the target has to go first.
    QFile::remove(path);
    return QFile::copy(original, path);
}

// The width and height ImageMagick reads from the bytes.
QString identify(const QByteArray &bytes)
{
    QProcess process;
    // The format yields the kind before the size, as in "JPEG 60x120", and the lone dash makes
    // identify read the picture from standard input.
    process.start("identify", {"-format", "%m %wx%h", "-"});
    process.write(bytes);
    // Closing the channel marks the end of the input; without it identify would go on waiting for
    // more bytes.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// Creates the folder when needed and replaces an earlier manifest. The file is flushed and closed
// when the local object goes, so a caller can read it as soon as this returns.
bool writeManifest(const QString &folder, const QJsonObject &manifest)
{
    QDir().mkpath(folder);
    QFile file(folder + "/manifest.json");
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(manifest).toJson()) > 0;
}

// A store skin of twelve 120 x 60 pictures in <roaming>/<name>, named in the manifest.
bool makeStoreSkin(const QString &roaming, const QString &name, const QString &title)
{
    QJsonArray keycaps;
    for (int index = 0; index < 12; ++index) {
        // The number is padded to two digits, k00.jpg to k11.jpg, so sorting by path gives the
        // same order as the index.
        const QString file = QStringLiteral("k%1.jpg").arg(index, 2, 10, QChar('0'));
        if (!drawPicture(roaming + "/" + name + "/" + file, "120x60"))
            return false;
        keycaps.append(QJsonObject{{"name", file}, {"path", file}});
    }
    return writeManifest(roaming + "/" + name, {{"Name", title}, {"keycaps", keycaps}});
}

// A built-in style of twelve 120 x 60 pictures in <builtin>/z-Style<n>.
bool makeBuiltinStyle(const QString &builtin, int n)
{
    for (int half = 0; half < 2; ++half) {
        // Keys count from 1 and halves from 0, which gives the names 0_1.jpg to 0_6.jpg and
        // 1_1.jpg to 1_6.jpg.
        for (int key = 1; key <= 6; ++key) {
            if (!drawPicture(QStringLiteral("%1/z-Style%2/%3_%4.jpg").arg(builtin).arg(n).arg(half).arg(key), "120x60"))
                return false;
        }
    }
    return true;
}

// An open SibrowPro on a recording back end. The members are set up in the order written, which
// matters: device takes over the back end that the line before it created, and pointer then refers
// to device. The raw back end pointer is good only as long as device lives.
struct RecordedKeyboard
{
    RecordingDeviceBackend *backend = new RecordingDeviceBackend;
    OVDevice device{std::unique_ptr<OVDeviceBackend>(backend)};
    QPointer<OVDevice> pointer{&device};
    RecordedKeyboard()
    {
        device.setCurrentDeviceUUID("SibrowPro");
        device.open(0x6603, 0x1016, "SB0001", false);
    }
    // Returns pictures as well as commands, in the order of the records, so a position in the list
    // is a position in the transfer.
    QList<QByteArray> payloads() const
    {
        QList<QByteArray> list;
        for (const ImageStruct &record : backend->records())
            list.append(record.payload);
        return list;
    }
};

// The page's questions answered as scripted; what was asked is kept.
struct ScriptedPrompts : SettingPrompts
{
    // The answers for confirmReplace and chooseItem. A case changes them before the call that will
    // ask; choice is an index into the items offered.
    bool confirm = true;
    int choice = 0;
    QStringList asked;
    void critical(QWidget *, const QString &title, const QString &text) override { asked << title + ": " + text; }
    bool confirmReplace(QWidget *, const QString &) override
    {
        asked << "confirm";
        return confirm;
    }
    int chooseItem(QWidget *, const QString &, const QStringList &items) override
    {
        // The offered items are kept as one comma-joined text, so a case can compare the whole
        // list and its order at once.
        asked << "choose " + items.join(',');
        return choice;
    }
    // Answered with yes and not noted in asked, so the cases that count prompts do not count
    // these.
    bool question(QWidget *, const QString &, const QString &) override { return true; }
};
}

// The keyboard family's keycap styles: the sets on disk, the slot box, the KeyCap Skin page and the
// style transfer to a recording keyboard.
class TestKeycapSkinPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Pages are built with this pointer and the cases go on reading the same object through
    // prompts(), so it must not be replaced while a page lives. init makes a new one before each
    // case, with no questions noted.
    std::unique_ptr<SettingPrompts> m_prompts;

    // The unchecked cast holds because init puts nothing but a ScriptedPrompts into the pointer.
    ScriptedPrompts &prompts() { return static_cast<ScriptedPrompts &>(*m_prompts); }
    QString builtin() const { return m_root.filePath("skin"); }
    QString roaming() const { return m_root.filePath("sibrowkeycap"); }
    QString slotFile() const { return m_root.filePath("sibrowskin.plist"); }
    // Each call builds a new object on the same three paths, so a slot set through one object is
    // read back through another.
    KeycapSkinSets sets() const { return KeycapSkinSets(builtin(), roaming(), slotFile()); }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes QtTest skip the test functions, so a machine without
        // convert gives one failure here instead of one in each case.
        QVERIFY(QProcess::execute("convert", {"-version"}) == 0);
        // Qt needs the type registered before it can carry an ImageStruct as an argument of a
        // queued signal between threads.
        qRegisterMetaType<ImageStruct>();
    }

    void init()
    {
        QDir(builtin()).removeRecursively();
        QDir(roaming()).removeRecursively();
        QFile::remove(slotFile());
        QFile::remove(SettingsFixture::configFilePath());
        // The list is shared by all pages and outlives them, so the pictures of an earlier case
        // would otherwise still be in it.
        SibrowProKeycapSkinWidget::ListCurrSkinImgAbsolutePaths().clear();
        m_prompts = std::make_unique<ScriptedPrompts>();
        // The pacing belongs to the class, not to a page. Later cases set it to 20, 1 or 100 ms,
        // and the case that measures the gaps relies on the default.
        KeycapStyleTransfer::setPacingMs(KeycapStyleTransfer::defaultPacingMs);
    }

    void builtinStyleOrder()
    {
        QVERIFY(makeBuiltinStyle(builtin(), 1));
        const KeycapStyleEntry entry{"style1", sets().builtinStyleDir(1), true};
        QStringList names;
        for (const QString &path : sets().listSkinImgAbsolutePaths(entry))
            names << QFileInfo(path).fileName();
        QCOMPARE(names, (QStringList{"0_1.jpg", "0_2.jpg", "0_3.jpg", "0_4.jpg", "0_5.jpg", "0_6.jpg", "1_1.jpg",
                                     "1_2.jpg", "1_3.jpg", "1_4.jpg", "1_5.jpg", "1_6.jpg"}));
        // Without 0_3.jpg its lower key is not looked at either.
        QVERIFY(QFile::remove(entry.path + "/0_3.jpg"));
        // Removing one file costs two pictures, 0_3.jpg and 1_3.jpg, so 12 - 2 = 10.
        QCOMPARE(sets().listSkinImgAbsolutePaths(entry).size(), 10);
    }

    void storeSkinManifests_data()
    {
        QTest::addColumn<QJsonArray>("keycaps");
        QTest::addColumn<int>("images");
        QJsonArray twelve;
        for (int index = 0; index < 12; ++index)
            twelve.append(QJsonObject{{"name", "k"}, {"path", QStringLiteral("k%1.png").arg(index)}});
        QTest::newRow("twelve") << twelve << 12;
        QJsonArray eleven = twelve;
        eleven.removeLast();
        QTest::newRow("eleven give none") << eleven << 0;
        QJsonArray thirteen = twelve;
        thirteen.append(twelve.first());
        QTest::newRow("thirteen give none") << thirteen << 0;
        QJsonArray unnamed = twelve;
        unnamed[0] = QJsonObject{{"name", ""}, {"path", "k0.png"}};
        unnamed[1] = QString("k1.png");
        // The array still has twelve entries, so its length is accepted; the two unusable ones
        // then drop out and 12 - 2 = 10 remain.
        QTest::newRow("empty name and a string skipped") << unnamed << 10;
        QJsonArray missing = twelve;
        missing[4] = QJsonObject{{"name", "k"}, {"path", "absent.png"}};
        // One absent file costs one picture, where a wrong number of entries costs them all.
        QTest::newRow("a missing file") << missing << 11;
        QJsonArray outside = twelve;
        // Four ways out of the skin folder: steps to the parent, an absolute path, a linked folder
        // and a linked file. They leave 12 - 4 = 8 pictures. ROOT is a marker that the test
        // function replaces with the real path.
        outside[0] = QJsonObject{{"name", "k"}, {"path", "../../secret.png"}};
        outside[1] = QJsonObject{{"name", "k"}, {"path", "ROOT/secret.png"}};
        outside[2] = QJsonObject{{"name", "k"}, {"path", "link/secret.png"}};
        outside[3] = QJsonObject{{"name", "k"}, {"path", "linked.png"}};
        QTest::newRow("paths out of the folder skipped") << outside << 8;
    }

    void storeSkinManifests()
    {
        QFETCH(QJsonArray, keycaps);
        QFETCH(int, images);
        const QString skin = roaming() + "/skin1";
        for (int index = 0; index < 12; ++index)
            QVERIFY(drawPicture(QStringLiteral("%1/k%2.png").arg(skin).arg(index), "8x8"));
        // A real picture stands at the place the outside paths lead to, so they are dropped for
        // where they point and not because the file is absent.
        QVERIFY(drawPicture(m_root.filePath("secret.png"), "8x8", "red"));
        QVERIFY(QFile::link(m_root.path(), skin + "/link"));
        QVERIFY(QFile::link(m_root.filePath("secret.png"), skin + "/linked.png"));
        // The loop variable refers into the array, so assigning to it changes keycaps itself. An
        // entry that is a plain string turns into an empty object here and is left alone.
        for (QJsonValueRef value : keycaps) {
            QJsonObject keycap = value.toObject();
            if (keycap.value("path").toString().startsWith("ROOT"))
                value = QJsonObject{{"name", "k"}, {"path", m_root.filePath("secret.png")}};
        }
        QVERIFY(writeManifest(skin, {{"keycaps", keycaps}}));
        const QStringList paths = sets().listRoamingSkinImgAbsolutePaths("skin1");
        QCOMPARE(paths.size(), images);
        // The canonical path has its links resolved, so the comparison also holds where the
        // temporary directory is itself reached through a link.
        for (const QString &path : paths)
            QVERIFY2(path.startsWith(QFileInfo(skin).canonicalFilePath() + "/"), qPrintable(path));
        // The manifest written above has no Name entry, and the name then comes back as the text
        // "null", not as an empty string.
        QCOMPARE(sets().getKeycapName("skin1"), "null");
        // A folder name that is not one plain folder is no skin.
        QVERIFY(sets().getManifestObject("../sibrowkeycap/skin1").isEmpty());
        QVERIFY(sets().listRoamingSkinImgAbsolutePaths("../sibrowkeycap/skin1").isEmpty());
    }

    // The store skins' folders: every folder in the skins folder, files left out; a skin's own
    // folder only for a plain name; nothing without a skins folder.
    void storeSkinFolders()
    {
        QVERIFY(QDir().mkpath(roaming() + "/blue"));
        QVERIFY(QDir().mkpath(roaming() + "/red"));
        QFile stray(roaming() + "/notes.txt");
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        QStringList folders = sets().listRoamingAllSkinDir();
        // Sorted here so that the check does not depend on the order in which the folders are
        // listed.
        folders.sort();
        QCOMPARE(folders, (QStringList{QDir(roaming()).absoluteFilePath("blue"), QDir(roaming()).absoluteFilePath("red")}));
        QCOMPARE(sets().getRoamingSkinAbsoluteDir("blue"), QDir(roaming()).filePath("blue"));
        QVERIFY(sets().getRoamingSkinAbsoluteDir("../blue").isEmpty());
        const KeycapSkinSets none(builtin(), QString(), slotFile());
        QVERIFY(none.listRoamingAllSkinDir().isEmpty());
        QVERIFY(none.getRoamingSkinAbsoluteDir("blue").isEmpty());
    }

    // A store skin's images are sent in the order of their paths, not of the manifest.
    void storeSkinOrderFollowsThePaths()
    {
        QJsonArray keycaps;
        for (const char *name : {"img2", "img10", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
            QVERIFY(drawPicture(roaming() + "/s/" + name + ".jpg", "8x8"));
            keycaps.append(QJsonObject{{"name", name}, {"path", QString(name) + ".jpg"}});
        }
        QVERIFY(writeManifest(roaming() + "/s", {{"keycaps", keycaps}}));
        const QStringList paths = sets().listSkinImgAbsolutePaths({"s", roaming() + "/s", false});
        QCOMPARE(paths.size(), 12);
        // As text, img10 comes before img2 because '1' sorts before '2'. The manifest names img2
        // first, so both manifest order and number order would fail here.
        QVERIFY(paths.indexOf(QRegularExpression(".*/img10.jpg")) < paths.indexOf(QRegularExpression(".*/img2.jpg")));
        sets().setKeycapSkinIni(0, "s");
        // Slots count from 0 in the calls and from 1 in the file: slot 0 is stored under
        // SibrowPro/1.
        QCOMPARE(QSettings(slotFile(), QSettings::IniFormat).value("SibrowPro/1").toString(), "s");
        QCOMPARE(sets().getKeycapSkinIni(0), "s");
        QCOMPARE(sets().getKeycapSkinIni(1), QString());
    }

    void slotBox()
    {
        // The box has five slots but shows a row only for a filled one, so row and slot numbers
        // differ as soon as there is a gap. The rest of this case checks which of the two numbers
        // each call takes.
        SubCombobox<KeycapStyleEntry> box(5, nullptr);
        QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
        box.set_item(0, {"first", "/a", true});
        box.set_item(2, {"third", "/c", true});
        QCOMPARE(box.count(), 2);
        // Slots 0 and 2 are filled, so slot 2 is shown in row 1 and the row's user data carries
        // the slot number 2.
        QCOMPARE(box.itemData(1, Qt::UserRole).toInt(), 2);
        // replace_item takes a row, not a slot: row 1 leads to slot 2, and the empty slot 1 stays
        // empty.
        box.replace_item(1, {"third again", "/c2", false});
        QCOMPARE(box.items.at(2).name, "third again");
        QVERIFY(box.items.at(1).isEmpty());
        // The new item goes into the first free slot, 1, and its row comes between the two already
        // there, so row 1 now reads "second".
        QCOMPARE(box.add_item({"second", "/b", true}), 1);
        QCOMPARE(box.itemText(1), "second");
        // Five slots give the valid range 0 to 4. The expected warning must be announced before
        // the call, and QtTest fails the case if it does not appear.
        QTest::ignoreMessage(QtWarningMsg, "SubCombobox::set_item: realIdx out of range: 5");
        box.set_item(5, {"sixth", "/f", true});
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.currentIndex(), 0);
        // A plain QComboBox goes from index -1 to 0 with its first row and says so; filling this
        // one must stay silent.
        QCOMPARE(changed.count(), 0);
    }

    void pageSelectsAndTellsTheDevice()
    {
        // Style 3 is left out on purpose: rows 0 to 3 then show styles 1, 2, 4 and 5, so row 2 is
        // style4 in slot 3.
        for (int n : {1, 2, 4, 5})
            QVERIFY(makeBuiltinStyle(builtin(), n));
        // Stored before the page is built, because the page chooses its first row while it is
        // being constructed.
        SettingsFixture::writeRaw("SkinCap/index", 7);
        RecordedKeyboard keyboard;
        QWidget window;
        SibrowProKeycapSkinWidget page(keyboard.pointer, m_prompts, &window, sets());
        auto *box = page.skinComboBox();
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->itemText(2), "style4");
        QCOMPARE(box->itemData(2, Qt::UserRole).toInt(), 3);
        // Row 7 lies beyond the rows: the last one is chosen and told to the device.
        QCOMPARE(box->currentIndex(), 3);
        QCOMPARE(Utilities::getSkinCap(), 3);
        // fromHex skips the spaces, which merely group the bytes: five, five more, then the chosen
        // row at offset 10, here 03.
        QCOMPARE(keyboard.payloads().last().toHex(' '), QByteArray::fromHex("4352540000 5354594C00 03 00000000").toHex(' '));

        QSignalSpy relayed(&page, &SibrowProKeycapSkinWidget::sigComboxIdxChanged);
        // QComboBox sends activated for a user's choice and not for setCurrentIndex, so emitting
        // it plays the part of a click on row 2.
        emit box->activated(2);
        QCOMPARE(keyboard.payloads().last().at(10), char(2));
        QCOMPARE(Utilities::getSkinCap(), 2);
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.first().first().toInt(), 2);
        const QStringList pictures = SibrowProKeycapSkinWidget::ListCurrSkinImgAbsolutePaths();
        QCOMPARE(pictures.size(), 12);
        QVERIFY(pictures.first().endsWith("z-Style4/0_1.jpg"));

        // The device's own report moves the box only.
        const int sent = keyboard.payloads().size();
        SettingsFixture::writeRaw("SkinCap/index", 1);
        page.updateKeycapSkinWidget();
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(keyboard.payloads().size(), sent);
        // The shared list still holds the pictures of style4 although the box now shows row 1: a
        // report changes neither the list nor what was sent.
        QCOMPARE(SibrowProKeycapSkinWidget::ListCurrSkinImgAbsolutePaths(), pictures);
        // The keyboard's skin keys take the reported style's pictures; a row beyond the rows is the last.
        QStringList reported = page.storedStylePictures();
        QCOMPARE(reported.size(), 12);
        // Row 1 is style2. The stored row 9 below is taken as the last row, 3, which is style5.
        QVERIFY(reported.first().endsWith("z-Style2/0_1.jpg"));
        SettingsFixture::writeRaw("SkinCap/index", 9);
        reported = page.storedStylePictures();
        QVERIFY(!reported.isEmpty() && reported.first().endsWith("z-Style5/0_1.jpg"));
    }

    void storeSkinFillsAnEmptySlot()
    {
        // Leaving out style 4 keeps slot 3 empty, so the store skin has a place and the page has
        // nothing to ask.
        for (int n : {1, 2, 3, 5})
            QVERIFY(makeBuiltinStyle(builtin(), n));
        QVERIFY(makeStoreSkin(roaming(), "blue", "Blue keys"));
        SettingsFixture::writeRaw("OrvaneCurrentDevice/Device", "SibrowPro");
        RecordedKeyboard keyboard;
        QWidget window;
        SibrowProKeycapSkinWidget page(keyboard.pointer, m_prompts, &window, sets());
        page.onAddKeycapSkin("blue", "Blue keys");
        QCOMPARE(prompts().asked, QStringList());
        // Slot 3 is written under key 4. Since slots 0 to 2 are filled, its row is 3 as well,
        // which the box and the stored row confirm.
        QCOMPARE(QSettings(slotFile(), QSettings::IniFormat).value("SibrowPro/4").toString(), "blue");
        QCOMPARE(page.skinComboBox()->itemText(3), "Blue keys");
        QCOMPARE(page.skinComboBox()->currentIndex(), 3);
        QCOMPARE(Utilities::getSkinCap(), 3);
        QCOMPARE(SibrowProKeycapSkinWidget::ListCurrSkinImgAbsolutePaths().size(), 12);

        // Rebuilt from the slot file, the store skin keeps its slot.
        SibrowProKeycapSkinWidget again(keyboard.pointer, m_prompts, &window, sets());
        QCOMPARE(again.skinComboBox()->itemText(3), "Blue keys");
    }

    void storeSkinReplacesAChosenSlot()
    {
        // All five slots are taken, so the page has to ask whether to replace one, and which.
        for (int n = 1; n <= 5; ++n)
            QVERIFY(makeBuiltinStyle(builtin(), n));
        QVERIFY(makeStoreSkin(roaming(), "red", "Red"));
        SettingsFixture::writeRaw("OrvaneCurrentDevice/Device", "SibrowPro");
        RecordedKeyboard keyboard;
        QWidget window;
        SibrowProKeycapSkinWidget page(keyboard.pointer, m_prompts, &window, sets());

        prompts().confirm = false;
        page.onAddKeycapSkin("red", "Red");
        QCOMPARE(prompts().asked, QStringList{"confirm"});
        // After a refusal the second question is not asked and the slot file is not even created.
        QVERIFY(!QFile::exists(slotFile()));

        prompts().confirm = true;
        // The answer 1 is the second item of the list, style2, which is key SibrowPro/2 in the
        // file and row 1 in the box.
        prompts().choice = 1;
        page.onAddKeycapSkin("red", "Red");
        QCOMPARE(prompts().asked.last(), "choose style1,style2,style3,style4,style5");
        QCOMPARE(QSettings(slotFile(), QSettings::IniFormat).value("SibrowPro/2").toString(), "red");
        QCOMPARE(page.skinComboBox()->itemText(1), "Red");
        QCOMPARE(Utilities::getSkinCap(), 1);
    }

    void storeSkinRefusals_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("alert");
        QTest::newRow("not a keyboard") << "PlondaV3" << "blue" << QString::fromUtf8("当前设备不是 Sibrow 系列或者未连接");
        QTest::newRow("a folder out of the skins") << "SibrowPro" << "../blue" << QString::fromUtf8("文件夹不存在");
        QTest::newRow("eleven keycaps") << "SibrowPro" << "short" << "keycaps size is not12";
    }

    void storeSkinRefusals()
    {
        QFETCH(QString, model);
        QFETCH(QString, folder);
        QFETCH(QString, alert);
        QVERIFY(makeBuiltinStyle(builtin(), 1));
        QVERIFY(makeStoreSkin(roaming(), "blue", "Blue"));
        // The short skin gets blue's twelve entries less the last one, so its list differs from an
        // accepted one by its length.
        QJsonArray eleven = QJsonDocument::fromJson([&] {
                                QFile file(roaming() + "/blue/manifest.json");
                                file.open(QIODevice::ReadOnly);
                                return file.readAll();
                            }())
                                .object()
                                .value("keycaps")
                                .toArray();
        eleven.removeLast();
        QVERIFY(writeManifest(roaming() + "/short", {{"keycaps", eleven}}));
        SettingsFixture::writeRaw("OrvaneCurrentDevice/Device", model);
        RecordedKeyboard keyboard;
        QWidget window;
        SibrowProKeycapSkinWidget page(keyboard.pointer, m_prompts, &window, sets());
        page.onAddKeycapSkin(folder, "x");
        QCOMPARE(prompts().asked.size(), 1);
        // A noted alert reads "title: text", so only its end is compared with the expected text.
        QVERIFY2(prompts().asked.first().endsWith(alert), qPrintable(prompts().asked.first()));
        // One built-in style leaves four slots free, so the store skin is turned down for its own
        // fault and not for lack of room; the box must still show that single row.
        QCOMPARE(page.skinComboBox()->count(), 1);
        QVERIFY(!QFile::exists(slotFile()));
    }

    // The settings window hands the store's skin to its page and passes the page's choice on.
    void windowRelaysTheKeycapPage()
    {
        // The window is given no folders, so the store skin has to be put under the application's
        // data folder, where the window's own page looks.
        const QString appData = TestEnvironment::instance().appData();
        QVERIFY(makeStoreSkin(appData + "/sibrowkeycap", "store", "Store keys"));
        SettingsFixture::writeRaw("OrvaneCurrentDevice/Device", "SibrowPro");
        OVSetting window("HEMBRAST", nullptr);
        window.setPrompts(std::make_unique<ScriptedPrompts>());
        QSignalSpy relayed(&window, &OVSetting::sigComboxIdxChanged);
        // Emitting the window's signal does what the store would do; the window must bring it to
        // its page without further help.
        emit window.sigAddKeycapSkin("store", "Store keys");
        QCOMPARE(QSettings(appData + "/sibrowskin.plist", QSettings::IniFormat).value("SibrowPro/1").toString(), "store");
        QCOMPARE(window.keycapSkinWidget()->skinComboBox()->itemText(0), "Store keys");
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.first().at(1).toString(), "SibrowPro");
        // init clears only the temporary directory and the config file, so what was put into the
        // data folder has to be removed here.
        QDir(appData + "/sibrowkeycap").removeRecursively();
        QFile::remove(appData + "/sibrowskin.plist");
    }

    // The hidden apply button's transfer: the write-style command, then twelve header and JPEG pairs
    // at least the pacing apart, each picture turned a quarter.
    void transferWritesTheStyle()
    {
        QVERIFY(makeBuiltinStyle(builtin(), 1));
        QVERIFY(makeBuiltinStyle(builtin(), 2));
        RecordedKeyboard keyboard;
        QWidget window;
        SibrowProKeycapSkinWidget page(keyboard.pointer, m_prompts, &window, sets());
        // Building the page already sends the chosen row to the keyboard. Dropping those records
        // makes the write-style command payload 0, on which the positions below rely.
        keyboard.backend->clear();
        QMutex lock;
        QList<qint64> times;
        QElapsedTimer clock;
        clock.start();
        // The direct connection runs the function in the thread that hands the packet over, so the
        // time is taken at the hand-over and not when the event loop gets to it. That thread may
        // not be this one, hence the lock around times.
        connect(keyboard.backend, &RecordingDeviceBackend::submitted, this,
                [&](const QList<ImageStruct> &) {
                    QMutexLocker locker(&lock);
                    times.append(clock.elapsed());
                },
                Qt::DirectConnection);
        QSignalSpy finished(&page, &SibrowProKeycapSkinWidget::sigTransferSkinFinished);
        page.transferSpecifyComboxIdxSkin(1);
        QVERIFY(finished.wait(testTime(20000)));
        const QList<QByteArray> payloads = keyboard.payloads();
        // One command and twelve pairs: 1 + 2 * 12 = 25.
        QCOMPARE(payloads.size(), 25);
        // Row 1 is sent as 02: the style number in this command counts from 1.
        QCOMPARE(payloads.first().toHex(' '), QByteArray::fromHex("4352540000 5354594C00 02").toHex(' '));
        for (int index = 0; index < 12; ++index) {
            // After the command, pair n has its header at 1 + 2n and its picture at 2 + 2n; pair 3
            // is payloads 7 and 8.
            const QByteArray header = payloads.at(1 + 2 * index);
            const QByteArray jpeg = payloads.at(2 + 2 * index);
            QCOMPARE(header.size(), 18);
            // Bytes 8 to 11 of the header hold the length of the picture that follows, high byte
            // first.
            QCOMPARE(qFromBigEndian<quint32>(header.constData() + 8), quint32(jpeg.size()));
            // Byte 15 is the key from 1 to 6, byte 16 the half and byte 17 the style. Index 7
            // gives key 7 % 6 + 1 = 2 in half 1, the picture 1_2.jpg.
            QCOMPARE(int(header.at(15)), index % 6 + 1);
            QCOMPARE(int(header.at(16)), index < 6 ? 0 : 1);
            QCOMPARE(int(header.at(17)), 2);
            // The pictures on disk are 120x60, so a quarter turn shows as width and height
            // exchanged.
            QCOMPARE(identify(jpeg), "JPEG 60x120");
        }
        QMutexLocker locker(&lock);
        // Compares the header times of neighbouring pairs, beginning with pairs 1 and 2. The
        // positions in times match those in payloads as long as each hand-over carries one packet.
        // Five milliseconds are allowed for rounding and timer jitter.
        for (int pair = 2; pair < 12; ++pair)
            QVERIFY2(times.at(1 + 2 * pair) - times.at(1 + 2 * (pair - 1)) >= KeycapStyleTransfer::defaultPacingMs - 5,
                     qPrintable(QString::number(times.at(1 + 2 * pair) - times.at(1 + 2 * (pair - 1)))));
    }

    // An unreadable third picture stops after two pairs, closes the dialog and says so.
    void unreadablePictureStopsTheTransfer()
    {
        QVERIFY(makeBuiltinStyle(builtin(), 1));
        QFile broken(builtin() + "/z-Style1/0_3.jpg");
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a picture");
        broken.close();
        KeycapStyleTransfer::setPacingMs(20);
        RecordedKeyboard keyboard;
        QWidget window;
        SibrowProKeycapSkinWidget page(keyboard.pointer, m_prompts, &window, sets());
        keyboard.backend->clear();
        // Shown by the test itself, so finding it hidden afterwards means that the failed transfer
        // closed it.
        page.progressDialog()->show();
        QSignalSpy finished(&page, &SibrowProKeycapSkinWidget::sigTransferSkinFinished);
        page.transferSpecifyComboxIdxSkin(0);
        QVERIFY(finished.wait(testTime(10000)));
        // The command and the pairs of 0_1.jpg and 0_2.jpg were sent; nothing was sent for
        // 0_3.jpg, not even its header.
        QCOMPARE(keyboard.payloads().size(), 1 + 2 * 2);
        QVERIFY(!page.progressDialog()->isVisible());
        QCOMPARE(prompts().asked.size(), 1);
        QVERIFY2(prompts().asked.first().startsWith(QString::fromUtf8("传输失败")), qPrintable(prompts().asked.first()));

        // A second transfer waits for the first: one runs at a time.
        QVERIFY(QFile::remove(broken.fileName()) && drawPicture(broken.fileName(), "120x60"));
        page.transferSpecifyComboxIdxSkin(0);
        page.transferSpecifyComboxIdxSkin(0);
        QVERIFY(finished.wait(testTime(10000)));
        // The failure above left one message; of the two calls just made, one adds the second.
        QCOMPARE(prompts().asked.size(), 2);
        // Five packets from the failed transfer plus 25 from one whole one; two whole ones would
        // give 55. The count is polled because the wait above ends at the next finished signal,
        // whichever call it belongs to.
        QVERIFY(QTest::qWaitFor([&] { return keyboard.payloads().size() == 5 + 25; }, testTime(5000)));
    }

    // A keyboard whose object goes mid-transfer (its view dropped on the GUI thread) between the
    // header and the picture of a pair: nothing more is handed to it and the transfer ends with the
    // failure message.
    void keyboardDeletedMidTransferStopsIt()
    {
        QVERIFY(makeBuiltinStyle(builtin(), 1));
        KeycapStyleTransfer::setPacingMs(1);
        // The device owns the back end, so this pointer is used only until device is reset; the
        // checks after the transfer look at the counter instead.
        auto *backend = new RecordingDeviceBackend;
        auto device = std::make_unique<OVDevice>(std::unique_ptr<OVDeviceBackend>(backend));
        device->setCurrentDeviceUUID("SibrowPro");
        QVERIFY(device->open(0x6603, 0x1016, "SB0002", false));
        QPointer<OVDevice> pointer(device.get());
        QWidget window;
        SibrowProKeycapSkinWidget page(pointer, m_prompts, &window, sets());
        QSignalSpy finished(&page, &SibrowProKeycapSkinWidget::sigTransferSkinFinished);
        // Connected after the page was built, so the count begins with the transfer's own command.
        // It is atomic because hand-overs may come from another thread while this one reads it.
        std::atomic_int handed{0};
        QSemaphore deleted;
        connect(backend, &RecordingDeviceBackend::submitted, this, [&](const QList<ImageStruct> &) {
            // The write-style command, then the first header: the object goes on the GUI thread; a
            // hand-over made on another thread waits until it is gone.
            if (++handed != 2)
                return;
            // Queued to this object, so the device is destroyed from the GUI thread's event loop
            // and not inside the hand-over that is going on.
            QMetaObject::invokeMethod(this, [&] {
                device.reset();
                deleted.release();
            }, Qt::QueuedConnection);
            // On the GUI thread a wait would block the very event that deletes the device. On
            // another thread the wait makes sure the device is gone before the picture's turn, and
            // its limit keeps a failing run from hanging.
            if (QThread::currentThread() != thread())
                deleted.tryAcquire(1, 5000);
        }, Qt::DirectConnection);
        page.transferSpecifyComboxIdxSkin(0);
        QVERIFY(finished.wait(testTime(10000)));
        QVERIFY(!device);
        QVERIFY(handed.load() < 25);
        QCOMPARE(prompts().asked.size(), 1);
    }

    // A keyboard closed mid-transfer ends it with the failure message.
    void closedKeyboardStopsTheTransfer()
    {
        QVERIFY(makeBuiltinStyle(builtin(), 1));
        // At 100 ms a pair, twelve pairs take about a second, which leaves time to close the
        // keyboard while most are still to be sent.
        KeycapStyleTransfer::setPacingMs(100);
        RecordedKeyboard keyboard;
        QWidget window;
        SibrowProKeycapSkinWidget page(keyboard.pointer, m_prompts, &window, sets());
        keyboard.backend->clear();
        QSignalSpy finished(&page, &SibrowProKeycapSkinWidget::sigTransferSkinFinished);
        page.transferSpecifyComboxIdxSkin(0);
        // Three packets are the command and the first whole pair, so the transfer is certainly
        // under way when the keyboard closes.
        QVERIFY(QTest::qWaitFor([&] { return keyboard.payloads().size() >= 3; }, testTime(5000)));
        keyboard.device.close();
        QVERIFY(finished.wait(testTime(10000)));
        // Fewer than the 25 of a whole transfer; the exact number depends on when the close is
        // noticed.
        QVERIFY(keyboard.payloads().size() < 25);
        QCOMPARE(prompts().asked.size(), 1);
    }
};

ORVANE_TEST_MAIN(TestKeycapSkinPage)
#include "tst_keycapskinpage.moc"
