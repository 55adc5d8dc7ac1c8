#include "custommessagebox.h"
#include "devicewidgetmakers.h"
#include "gorvatcustommessagebox.h"
#include "keypadpackprompts.h"
#include "okdialog.h"
#include "ovdevicedisplaywidget.h"
#include "ovskintransferwidget.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

namespace {
// Scripted answers: Confirm (ticking "don't ask again" when asked to), then the slot given.
struct ScriptedPrompts : KeypadPackPrompts
{
    // Zero-based: 2 picks the third entry, "Style_3", which is stored under diyStyle_2. It is read
    // at each call, so a test can change it between packs.
    int slot = 2;
    bool tickAskNoMore = false;
    int confirmations = 0;
    QStringList listed;
    int successes = 0;
    bool confirmReplace(GorvatCustomMessageBox &prompt, const QPoint &) override
    {
        ++confirmations;
        // Ticked before the answer goes back, as a user would do it; the test later looks for the
        // flag in the settings file.
        if (tickAskNoMore)
            prompt.askNoMoreBox()->setChecked(true);
        return true;
    }
    int chooseSlot(QInputDialog &dialog, const QPoint &) override
    {
        // Replaced at each call, so it holds the names offered by the latest slot choice only.
        listed = dialog.comboBoxItems();
        return slot;
    }
    void showSuccess(OkDialog &) override { ++successes; }
    ScriptedPrompts() { KeypadPackPrompts::install(this); }
    // The prompts were installed as a bare pointer to this object, so it is withdrawn before the
    // object goes.
    ~ScriptedPrompts() override { KeypadPackPrompts::install(nullptr); }
};

// Answers each message box with Ok and keeps it as "title/text". The lock lets a box be raised on
// a pool thread while the test polls count().
struct Boxes
{
    QStringList texts;
    QMutex lock;
    Boxes()
    {
        CustomMessageBox::setAnswerer([this](const CustomMessageBox::Asked &box) {
            QMutexLocker locker(&lock);
            texts.append(box.title + "/" + box.text);
            return QMessageBox::Ok;
        });
    }
    ~Boxes() { CustomMessageBox::setAnswerer({}); }
    int count()
    {
        QMutexLocker locker(&lock);
        return texts.size();
    }
};

// Runs convert once and copies its result under the other names, which spares a process per image.
// The list must not be empty, and since QFile::copy refuses to overwrite, the copies must not
// exist yet.
bool makeImages(const QString &folder, const QStringList &names)
{
    if (!QDir().mkpath(folder))
        return false;
    const QString first = QDir(folder).filePath(names.first());
    if (QProcess::execute("convert", {"-size", "16x16", "xc:orange", first}) != 0)
        return false;
    for (const QString &name : names.mid(1)) {
        if (!QFile::copy(first, QDir(folder).filePath(name)))
            return false;
    }
    return true;
}

// A store pack under <AppData>/keycap: manifest, 68 key images and 22 keyboard images.
bool makePack(const QString &folder)
{
    QStringList keys{"0.png", "0_0.png"};
    for (int n = 1; n <= 66; ++n)
        keys.append(QString::number(n) + ".png");
    QStringList keyboard;
    for (int half = 1; half <= 2; ++half) {
        for (int position = 1; position <= 13; ++position) {
            // Two halves of 13 positions, each without 3 and 8, give 2 x 11 = 22 names.
            if (position != 3 && position != 8)
                keyboard.append(QStringLiteral("%1_%2.png").arg(half).arg(position));
        }
    }
    QFile manifest(folder + "/manifest.json");
    // The order matters: makeImages creates the folders, and the manifest can be opened only once
    // its folder exists.
    return makeImages(folder + "/Keycap Skin", keys) && makeImages(folder + "/Keycap Skin/keyboard", keyboard)
        && manifest.open(QIODevice::WriteOnly)
        && manifest.write(QJsonDocument(QJsonObject{{"lang", QJsonObject{{"zh_name", "Blue"}, {"en_name", "Blue"}}}}).toJson()) > 0;
}

int headers(const QList<ImageStruct> &records)
{
    int count = 0;
    // The length 8 is needed because the prefix holds a zero byte; without it the comparison would
    // stop after "CRT". The \xFF escape ends by itself at L, which is no hex digit.
    for (const ImageStruct &record : records)
        count += record.payload.size() == 1024 && record.payload.startsWith(QByteArray("CRT\0\xFFLOG", 8)) ? 1 : 0;
    return count;
}

// Reads the file with a separate INI parser, so the check does not lean on QSettings reading back
// its own format. A missing key or a failed run gives an empty string, which fails the comparison.
QString crudini(const QString &file, const QString &section, const QString &key)
{
    QProcess process;
    process.start("crudini", {"--get", file, section, key});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
}

// A keycap pack from the store goes into a style slot of the shown keypad: the prompts, the run on
// a pool thread with the device's keys held back, what is stored, and the refusals.
class TestKeypadPacks : public QObject
{
    Q_OBJECT

private:
    QString skinFile() const { return TestEnvironment::instance().appData() + "/skin.plist"; }
    QString keycap() const { return TestEnvironment::instance().appData() + "/keycap"; }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("convert").isEmpty() || QStandardPaths::findExecutable("crudini").isEmpty())
            QFAIL("This test needs ImageMagick and crudini (scripts/install-deps.sh --tests installs them)");
        DeviceWidgetMakers::registerAll();
        OVSKinTransferWidget::setPacing({1, 1, 10});
        QVERIFY(makePack(keycap() + "/Blue.OVcap"));
    }

    // Runs before each data row too, so a stored slot or "don't ask again" flag cannot carry over
    // into the next one.
    void init() { QFile::remove(skinFile()); }

    // Into slot 2: 88 pairs, the slot key, the renamed item; key presses wait for the end of the run.
    void packGoesIntoTheChosenSlot_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("slotKey");
        QTest::addColumn<QString>("askNoMoreKey");
        QTest::newRow("Qeltra-Gorvat") << "Qeltra-Gorvat" << "Gorvat/diyStyle_2" << "Gorvat/checkbox";
        // This model keeps the slot under "PlaskirGorvat" but the flag under "Plaskir"; the row
        // above has "Gorvat" for both.
        QTest::newRow("PlaskirGorvat's two prefixes") << "PlaskirGorvat" << "PlaskirGorvat/diyStyle_2" << "Plaskir/checkbox";
    }
    void packGoesIntoTheChosenSlot()
    {
        QFETCH(QString, model);
        QFETCH(QString, slotKey);
        QFETCH(QString, askNoMoreKey);
        // The selected device is another keypad: the flag is the view's model's all the same.
        Utilities::saveCurrentDevice("Vandrel");
        RecordingFactory factory;
        OVDeviceDisplayWidget view(model, "SN-PACK");
        view.initWidget(model);
        // Starts in a mode other than 187, so the check for 187 below shows that adding the pack
        // switched it.
        view.changeDisplayMode(170, 255);
        OVDevice *device = view.getCurrentDevice();
        device->open(0x6603, 0x1011, "SN-PACK", false);
        RecordingDeviceBackend *backend = factory.backends.last();
        auto *panel = view.findChild<OVSKinTransferWidget *>();
        QVERIFY(panel);
        ScriptedPrompts prompts;
        prompts.tickAskNoMore = true;
        Boxes boxes;
        QSignalSpy keys(&view, &OVDeviceDisplayWidget::sigHandleKeyEvents);

        // Both prompts are over when this returns, so the mode and the listed names are checked
        // without waiting; only the transfer goes on.
        view.onAddKeyPadPack("Blue.OVcap", "Blue");
        QCOMPARE(view.pictureMode(), 187);
        QCOMPARE(prompts.listed, (QStringList{"Style_1", "Style_2", "Style_3", "Style_4", "Style_5"}));
        // Fails only if the list is enabled while no run is going.
        QVERIFY(!panel->styleList()->isEnabled() || panel->isRunning());
        backend->pressKey(3, 1);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.successes, 1, 20000);
        QTRY_VERIFY(panel->styleList()->isEnabled());
        // The press made during the run has given no key signal; the one after the run has to give
        // one.
        QCOMPARE(keys.size(), 0);
        QCOMPARE(headers(backend->records()), 88);
        // section() splits "Gorvat/diyStyle_2" into the section "Gorvat" and the key "diyStyle_2".
        // The stored value is the folder name "Blue.OVcap", while the list shows the name "Blue".
        QCOMPARE(crudini(skinFile(), slotKey.section('/', 0, 0), slotKey.section('/', 1)), QStringLiteral("Blue.OVcap"));
        QCOMPARE(QSettings(skinFile(), QSettings::IniFormat).value(askNoMoreKey).toBool(), true);
        QCOMPARE(panel->styleList()->itemText(2), QStringLiteral("Blue"));
        QCOMPARE(panel->styleList()->currentIndex(), 2);
        QCOMPARE(boxes.count(), 0);
        backend->pressKey(3, 1);
        QTRY_COMPARE(keys.size(), 1);

        // The flag holds: the next pack goes straight to the slot choice, which names the pack.
        prompts.slot = 4;
        view.onAddKeyPadPack("Blue.OVcap", "Blue");
        QCOMPARE(prompts.confirmations, 1);
        QCOMPARE(prompts.listed.at(2), QStringLiteral("Blue"));
        QTRY_COMPARE_WITH_TIMEOUT(prompts.successes, 2, 20000);
        // Locals are destroyed in reverse order, the prompts before the view, so the run has to be
        // over before the test returns.
        QTRY_VERIFY(panel->styleList()->isEnabled());
    }

    // A pack name that leaves the keycap folder, or a selected keyboard, gives the error box, sends
    // nothing and leaves the display mode alone.
    void refusals_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("pack");
        QTest::addColumn<QString>("error");
        QTest::newRow("../x") << "Qeltra-Gorvat" << "../x" << "传输失败/文件夹不存在";
        // On a usual Unix system this is /tmp, a folder that exists, so the refusal depends on
        // where it lies and not on its absence.
        QTest::newRow("absolute") << "Qeltra-Gorvat" << QDir::rootPath() + "tmp" << "传输失败/文件夹不存在";
        QTest::newRow("keyboard selected") << "SibrowPro" << "Blue.OVcap" << "提示/当前设备不是Gorvat系列或者未连接";
    }
    void refusals()
    {
        QFETCH(QString, selected);
        QFETCH(QString, pack);
        QFETCH(QString, error);
        // The view stays a Qeltra-Gorvat in each row, so the keyboard row is refused because of
        // the saved selection, not the view's own model.
        Utilities::saveCurrentDevice(selected);
        RecordingFactory factory;
        OVDeviceDisplayWidget view("Qeltra-Gorvat", "SN-REFUSE");
        view.initWidget("Qeltra-Gorvat");
        view.changeDisplayMode(204, 255);
        view.getCurrentDevice()->open(0x6603, 0x1011, "SN-REFUSE", false);
        RecordingDeviceBackend *backend = factory.backends.last();
        // Drops what opening the device and setting the mode may have recorded, so the empty check
        // below speaks for the pack alone.
        backend->clear();
        ScriptedPrompts prompts;
        Boxes boxes;
        view.onAddKeyPadPack(pack, "X");
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.texts.first(), error);
        // The refusal comes ahead of the replace prompt, so the user is never asked about a pack
        // that cannot be used.
        QCOMPARE(prompts.confirmations, 0);
        QVERIFY(backend->records().isEmpty());
        QCOMPARE(view.pictureMode(), 204);
    }
};

ORVANE_TEST_MAIN(TestKeypadPacks)
#include "tst_keypadpacks.moc"
