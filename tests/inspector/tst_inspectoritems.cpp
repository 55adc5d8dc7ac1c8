#include "freeport.h"
#include "inspectorbench.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");
const QString hotkey = prefix + "system.hotkey";

QJsonObject itemOf(const QString &uuid, const QString &name = QString())
{
    return QJsonObject{{"UUID", uuid},
                       {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
                       {"Name", name.isEmpty() ? uuid.section('.', -1) : name},
                       {"Settings", QJsonObject{}},
                       {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
}

QString visibleText(const InspectorBench &bench, const QString &name)
{
    auto *label = bench.find<QLabel>(name);
    return label && label->isVisibleTo(bench.panel()) ? label->text() : QString();
}
}

// The panel while a multi-action's editor is open, and the multi-action's own controls: the
// controller an item is edited with, the item header, the tips of knob groups and empty trigger
// slots, the step-by switch and the toggle's step; the website form's icon from a local server.
class TestInspectorItems : public QObject
{
    Q_OBJECT

    InspectorBench m_bench;

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        // A user plugin whose one action has an English name of its own.
        const QString folder = TestEnvironment::instance().appData() + "/plugins/com.test.items.ovPlugin";
        QVERIFY(QDir().mkpath(folder));
        const QJsonObject manifest{{"Name", "Items"}, {"Actions", QJsonArray{QJsonObject{{"UUID", "com.test.items.named"}}}}};
        writeFile(folder + "/manifest.json", QJsonDocument(manifest).toJson());
        writeFile(folder + "/en.json",
                  QJsonDocument(QJsonObject{{"com.test.items.named", QJsonObject{{"Name", "Named in English"}}}}).toJson());
        OVPluginManager::instance()->addUserPlugin("com.test.items.ovPlugin", manifest);
    }

    // Which controller the key has while one entry of its editor is selected.
    void controllerPerItemKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keyController");
        QTest::addColumn<bool>("itself");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<QString>("source");
        QTest::newRow("wheel's hotkey item: a key's, from a knob") << "multiactions.ActionWheel" << "Knob" << false
                                                                  << "Keypad" << "Knob";
        QTest::newRow("trigger's hotkey item: a key's, from a knob") << "multiactions.ActionTrigger" << "Knob" << false
                                                                    << "Keypad" << "Knob";
        QTest::newRow("knob group's hotkey item stays a knob's") << "system.KnobOperatingGroup" << "Knob" << false
                                                                << "Knob" << "";
        QTest::newRow("routine's hotkey item stays a key's") << "multiactions.routine" << "Keypad" << false << "Keypad"
                                                            << "";
        QTest::newRow("the wheel itself is a knob") << "multiactions.ActionWheel" << "Keypad" << true << "Knob" << "";
        QTest::newRow("the knob group itself is a knob") << "system.KnobOperatingGroup" << "Keypad" << true << "Knob"
                                                        << "";
    }

    void controllerPerItemKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, keyController);
        QFETCH(bool, itself);
        QFETCH(QString, controller);
        QFETCH(QString, source);
        QVERIFY(m_bench.show(prefix + kind, {}, {}, {itemOf(hotkey)}));
        m_bench.key()->setController(keyController);
        m_bench.panel()->onShowMultiActionConfigWidget();
        m_bench.panel()->onMultiActionCurrentItemChanged(itself ? -1 : 0, itself ? prefix + kind : hotkey);
        QCOMPARE(m_bench.key()->getController(), controller);
        QCOMPARE(m_bench.key()->getSrcController(), source);
    }

    // The Include row's arrow would open the editor again and lose the selected item: it is hidden
    // while the editor is open and back once it closes.
    void includeArrowHidesWhileTheEditorIsOpen()
    {
        QVERIFY(m_bench.show(prefix + "multiactions.routine", {}, {}, {itemOf(hotkey)}));
        auto *arrow = m_bench.find<QPushButton>("dirButton");
        QVERIFY(arrow && arrow->isVisibleTo(m_bench.panel()));
        m_bench.panel()->onShowMultiActionConfigWidget();
        QVERIFY(!arrow->isVisibleTo(m_bench.panel()));
        m_bench.panel()->onHideMultiActionConfigWidget();
        QVERIFY(arrow->isVisibleTo(m_bench.panel()));
    }

    // The safe-hotkey row leads the multi-action controls and, switched off, stays hidden even for a
    // routine that leaves a key held.
    void safeHotkeyRowLeadsTheControlsAndStaysHidden()
    {
        QJsonObject held = itemOf(hotkey);
        held.insert("Settings", QJsonObject{{"hotkeyRadioButtonIndex", 2},
                                            {"Hotkeys", QJsonArray{QJsonObject{{"VKeyCode", 4}, {"NativeCode", 4}}}}});
        QVERIFY(m_bench.show(prefix + "multiactions.routine", {}, {}, {held}));
        auto *controls = m_bench.find<QWidget>("multiActionControls");
        auto *row = m_bench.find<QWidget>("safeHotkeyRow");
        QVERIFY(controls && row);
        QVERIFY(controls->isVisibleTo(m_bench.panel()));
        QCOMPARE(row->parentWidget(), controls);
        QCOMPARE(controls->layout()->indexOf(row), 0);
        QVERIFY(row->isHidden());
    }

    // A knob group's hotkey item: its press steps to the group's next item, so the press row holds a
    // tip in place of a hotkey of its own.
    void knobGroupHotkeyItemShowsThePressTip()
    {
        QVERIFY(m_bench.show(prefix + "system.KnobOperatingGroup", {}, {}, {itemOf(hotkey)}));
        m_bench.key()->setController("Knob");
        m_bench.selectItem(0);
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/item-knobgroup-hotkey.png"));
        QCOMPARE(visibleText(m_bench, "knobGroupPressTip"), QStringLiteral("Switch to the next setting"));
        QVERIFY(!m_bench.find<QWidget>("hotkeyPressField")->isVisibleTo(m_bench.panel()));
        QVERIFY(m_bench.find<QWidget>("hotkeyLeftField")->isVisibleTo(m_bench.panel()));
    }

    void emptyTriggerSlotShowsTheTip()
    {
        QVERIFY(m_bench.show(prefix + "multiactions.ActionTrigger", {}, {},
                             {itemOf(hotkey), QJsonObject{}, QJsonObject{}}));
        m_bench.selectItem(1);
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/item-empty-trigger-slot.png"));
        QCOMPARE(visibleText(m_bench, "actionTipLabel"),
                 QStringLiteral("Drag an action from the right and drop it onto the empty key above."));
        // The hotkey form is made when a hotkey is first shown, if ever.
        const QWidget *hotkeyForm = m_bench.find<QWidget>("hotkeyForm");
        QVERIFY(!hotkeyForm || !hotkeyForm->isVisibleTo(m_bench.panel()));
    }

    // The header names an item as the key's own action is named: the category of its plugin, its
    // translated name; an item whose plugin is gone is a custom one and shows no form.
    void itemHeader_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::newRow("translated name") << "com.test.items.named" << "raw name" << "" << "Named in English";
        QTest::newRow("removed plugin") << "com.example.gone.action" << "Gone" << "Custom: " << "Gone";
    }

    void itemHeader()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, storedName);
        QFETCH(QString, category);
        QFETCH(QString, name);
        QVERIFY(m_bench.show(prefix + "multiactions.routine", {}, {}, {itemOf(uuid, storedName)}));
        m_bench.selectItem(0);
        QCOMPARE(m_bench.find<QLabel>("actionNameLabel")->text(), name);
        if (category.isEmpty())
            return;
        QCOMPARE(m_bench.find<QLabel>("actionCategoryLabel")->text(), category);
        QVERIFY(!m_bench.find<QWidget>("pluginPageForm")->isVisibleTo(m_bench.panel()));
    }

    // The step-by switch of a routine: on, it stops the loop and steps; off, it only stops stepping.
    void stepBySwitch_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("loop");
        QTest::newRow("on") << true << 1 << 0;
        QTest::newRow("on, then off") << false << 0 << 0;
    }

    void stepBySwitch()
    {
        QFETCH(bool, on);
        QFETCH(int, step);
        QFETCH(int, loop);
        QVERIFY(m_bench.show(prefix + "multiactions.routine", {{"enablingCycle", 1}, {"Step", on ? 0 : 1}}));
        auto *box = m_bench.find<QCheckBox>("stepByBox");
        QVERIFY(box);
        box->setChecked(!on);
        box->setChecked(on);
        QCOMPARE(m_bench.storedSettings().value("Step").toInt(-1), step);
        QCOMPARE(m_bench.storedSettings().value("enablingCycle").toInt(-1), loop);
    }

    // The selector slots of the multimedia and vMix keys store a new choice, once.
    void selectorSlotsStoreTheirChoice_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("field");
        QTest::newRow("multimedia") << "system.multimedia" << "actionIdx";
        QTest::newRow("vMix shortcut") << "vmix.shortcut" << "shortcutIdx";
    }

    void selectorSlotsStoreTheirChoice()
    {
        QFETCH(QString, action);
        QFETCH(QString, field);
        QVERIFY(m_bench.show(prefix + action, {{field, 0}}));
        const auto choose = [this, &action](int index) {
            if (action == QLatin1String("system.multimedia"))
                m_bench.panel()->multimediaActionChanged(index);
            else
                m_bench.panel()->vMixShortcutChanged(index);
        };
        choose(3);
        QCOMPARE(m_bench.storedSettings().value(field).toInt(), 3);
        const QByteArray stored = QJsonDocument(m_bench.storedAction()).toJson();
        choose(3);
        QCOMPARE(QJsonDocument(m_bench.storedAction()).toJson(), stored);
    }

    // A toggle shown in the panel: each press moves its current-step label to the next item.
    void toggleStepLabelFollowsPresses()
    {
        const QString delay = prefix + "multiactions.delay";
        QVERIFY(m_bench.show(prefix + "multiactions.toggle", {{"Index", 0}}, {},
                             {itemOf(delay), itemOf(delay), itemOf(delay)}));
        QCOMPARE(visibleText(m_bench, "currentStepLabel"), QStringLiteral("Current step: 0"));
        QStringList shown;
        for (int press = 0; press < 3; ++press) {
            m_bench.key()->performAction(true, true, 50, QString(), -1);
            shown.append(visibleText(m_bench, "currentStepLabel"));
        }
        QCOMPARE(shown, (QStringList{"Current step: 1", "Current step: 2", "Current step: 0"}));
    }

    // A site on a port of its own gives the website key its icon: the address is asked with its
    // scheme, host and port, not as https://host.
    void websiteIconFromTheSitesOwnPort()
    {
        QTemporaryDir site;
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(site.filePath("icon.png")));
        writeFile(site.filePath("index.html"),
                  "<html><head><link rel=\"icon\" href=\"/icon.png\"></head><body></body></html>");
        const quint16 port = freeLoopbackPort();
        QProcess server;
        server.setWorkingDirectory(site.path());
        server.start("python3", {"-m", "http.server", "--bind", "127.0.0.1", QString::number(port)});
        QVERIFY2(server.waitForStarted(10000), "python3 is needed for this test");
        QVERIFY(QTest::qWaitFor([port] {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            return probe.waitForConnected(100);
        }, 10000));

        QVERIFY(m_bench.show(prefix + "system.website", {}));
        auto *address = m_bench.find<QLineEdit>("websiteAddress");
        QVERIFY(address);
        address->setText(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        emit address->textEdited(address->text());
        const auto stateImage = [this] {
            return m_bench.storedAction().value("States").toArray().at(0).toObject().value("Image").toString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(OVProfileManager::isCustomImagesName(stateImage()), 15000);
        const QImage stored(m_bench.key()->getCurrentProfilePath() + "/Images/" + stateImage());
        QVERIFY(!stored.isNull());
        QCOMPARE(stored.pixelColor(stored.width() / 2, stored.height() / 2), QColor(Qt::red));
        server.kill();
        server.waitForFinished(5000);
    }
};

ORVANE_TEST_MAIN(TestInspectorItems)
#include "tst_inspectoritems.moc"
