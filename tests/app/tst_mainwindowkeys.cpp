/*
 * Checks how the main window turns an action into a copy record and how its event filter keeps the
 * multi-select flag. The first test calls the static copy function on a folder of pictures; the
 * second sends a packed action through restoreWindow, answers the import question and reads the
 * banner. The last one passes mouse and key events straight to the filter. One window serves all
 * tests and data rows, so each row first brings the banner or the flag to a known state.
 */
#include "actiondata.h"
#include "custommessagebox.h"
#include "mainwindowfixture.h"
#include "ovpropertyanimationtips.h"
#include "profilearchivefixture.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

// The main window's share of copying keys: the copy record an imported action becomes, and the
// multi-select flag the Control key holds.
class TestMainWindowKeys : public QObject
{
    Q_OBJECT

private:
    // Holds the files of the copy and import tests and is deleted with its contents when the test
    // object goes.
    QTemporaryDir m_folder;
    std::unique_ptr<Orvane> m_window;

private slots:
    void initTestCase()
    {
        m_window = makeMainWindow();
    }

    void cleanupTestCase() { m_window.reset(); }

    // Only a picture inside the action's images folder is named in its record.
    void copyRecordTakesPicturesFromTheImagesFolderOnly()
    {
        const QString folder = m_folder.filePath("action");
        writeFile(folder + "/images/on.png", "png");
        writeFile(m_folder.filePath("secret.png"), "secret");
        // A link that lies in the images folder but leads out of it: its own path alone would
        // pass.
        QVERIFY(QFile::link(m_folder.filePath("secret.png"), folder + "/images/link.png"));
        ActionData action;
        action.UUID = "com.verrow.test.road.action";
        action.Name = "Road";
        // The position of a state is the number at the end of its property name, so on.png is 0
        // and sub/../on.png is 5. From the images folder, ../../secret.png reaches the file
        // written above, so it is left out for its place and not for being absent.
        for (const char *image : {"on.png", "", "../../secret.png", "missing.png", "link.png", "sub/../on.png"})
            action.States.append(QJsonObject{{"Image", image}});

        QList<QMimeData *> records;
        Orvane::MultiMyCopy(&records, action, folder);
        QCOMPARE(records.size(), 1);
        QMimeData *record = records.first();
        QCOMPARE(record->objectName(), "ovCopyAction");
        QCOMPARE(record->property("ovActionMainOVProfilePath").toString(), folder);
        // No controller was set on the action, so the record has to carry Keypad by default.
        QCOMPARE(record->property("ovActionData").toJsonObject().value("Controller").toString(), "Keypad");
        const QString inside = QDir::toNativeSeparators(QDir::cleanPath(folder + "/images/on.png"));
        QCOMPARE(record->property("ovActionCustomImageFilePath0").toString(), inside);
        // An invalid value means that the property was not set at all, which is stricter than an
        // empty path.
        for (int state : {1, 2, 3, 4})
            QVERIFY2(!record->property(qPrintable("ovActionCustomImageFilePath" + QString::number(state))).isValid(),
                     qPrintable(QString::number(state)));
        // The path is cleaned before it is recorded: sub/../on.png becomes on.png, although there
        // is no folder named sub.
        QCOMPARE(record->property("ovActionCustomImageFilePath5").toString(), inside);
        // The records belong to the caller, which has to delete them.
        qDeleteAll(records);
    }

    // An exported action opened with the program becomes the copied action, told by the banner with
    // where it can be pasted; an action without a name is copied without a word.
    void openedActionIsCopiedWithABanner_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("controller");
        // An empty text stands for no paste hint.
        QTest::addColumn<QString>("where");
        QTest::newRow("a key's action") << "Road" << "Keypad" << "You can paste it onto any key";
        QTest::newRow("a knob's action") << "Turn" << "Knob" << "You can paste it onto any knob";
        QTest::newRow("another controller: no second line") << "Info" << "Information" << "";
        QTest::newRow("no name: no banner") << "" << "Keypad" << "";
    }
    void openedActionIsCopiedWithABanner()
    {
        QFETCH(QString, name);
        QFETCH(QString, controller);
        QFETCH(QString, where);
        auto *banner = m_window->findChild<OVPropertyAnimationTips *>();
        QVERIFY(banner);
        // An earlier row may have left the banner on screen, and the row without a name requires
        // it to be hidden.
        banner->hide();
        // Gives each row a folder of its own, export1 to export4, since all rows share m_folder.
        static int exported = 0;
        const QString folder = m_folder.filePath(QStringLiteral("export%1").arg(++exported));
        const QJsonObject action{{"UUID", "com.verrow.test.road.action"}, {"Name", name}, {"Controller", controller},
                                 {"States", QJsonArray{QJsonObject{{"Image", "on.png"}}}}};
        writeFile(folder + "/content/manifest.json", QJsonDocument(action).toJson());
        writeFile(folder + "/content/images/on.png", "png");
        const QString archive = folder + "/Road.ovaction";
        QVERIFY(ProfileArchiveFixture::zip(folder + "/content", archive, {"manifest.json", "images"}));
        // The user is shown what it is, its name and its folder, and agrees.
        QStringList asked;
        CustomMessageBox::setAnswerer([&asked](const CustomMessageBox::Asked &question) {
            asked.append(question.title + " | " + question.text);
            return QMessageBox::Yes;
        });
        m_window->restoreWindow("exe;" + archive);
        // Asked once the file is opened, off the window's thread.
        QVERIFY(QTest::qWaitFor([&asked] { return !asked.isEmpty(); }, 10000));
        // The answerer holds a reference to the local list, so it is taken away before that list
        // goes out of scope.
        CustomMessageBox::setAnswerer({});
        // Comparing the whole list also proves that the question came just once. It names the
        // archive and not the action, so the row without a name expects the same wording.
        QCOMPARE(asked, QStringList{"Import a file | Import the exported action “Road.ovaction” from the folder " + folder
                                    + "?"});
        const QString title = "\"" + name + "\" copied";
        // The text may be in the label or in its tooltip. The labels are looked up at each call,
        // so the wait below sees changes to the banner.
        const auto bannerSays = [&](const QString &text) {
            const QList<QLabel *> lines = banner->findChildren<QLabel *>();
            return std::any_of(lines.cbegin(), lines.cend(),
                               [&](const QLabel *line) { return line->text() == text || line->toolTip() == text; });
        };
        if (name.isEmpty()) {
            // A banner that stays away cannot be waited for, so it gets half a second to appear.
            QTest::qWait(500);
            QVERIFY(banner->isHidden());
            return;
        }
        // Visibility and title are tested together, as the banner's labels can still hold the text
        // of an earlier row.
        QVERIFY(QTest::qWaitFor([&] { return !banner->isHidden() && bannerSays(title); }, 10000));
        // Without a hint of its own, the row must not show either known one. The knob row runs
        // just before on the same banner, so its hint must be gone.
        if (!where.isEmpty())
            QVERIFY(bannerSays(where));
        else
            QVERIFY(!bannerSays("You can paste it onto any key") && !bannerSays("You can paste it onto any knob"));
    }

    void multiSelectFollowsControl_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("after");
        // Held as int because the values streamed into a row must match the column types exactly.
        const int control = Qt::ControlModifier;
        const int mousePress = QEvent::MouseButtonPress;
        QTest::newRow("left click with Control") << false << mousePress << int(Qt::LeftButton) << control << true;
        QTest::newRow("left click alone") << true << mousePress << int(Qt::LeftButton) << 0 << false;
        QTest::newRow("right click with Control") << true << mousePress << int(Qt::RightButton) << control << false;
        QTest::newRow("middle click changes nothing") << true << mousePress << int(Qt::MiddleButton) << 0 << true;
        // A key release has no mouse button, so the two zeros only fill the columns and are not
        // used.
        QTest::newRow("Control released") << true << int(QEvent::KeyRelease) << 0 << 0 << false;
    }

    // The flag the device views read while a page changes follows the application's events.
    void multiSelectFollowsControl()
    {
        QFETCH(bool, before);
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        Orvane &window = *m_window;
        // A bare object as receiver shows that the flag depends on the event and not on the widget
        // it is meant for.
        QObject target;
        // The starting state is set by a left click, with Control for true and without for false,
        // which also overwrites what the previous row left. The check below confirms it before the
        // real event is sent.
        QMouseEvent start(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          before ? Qt::ControlModifier : Qt::NoModifier);
        window.eventFilter(&target, &start);
        QCOMPARE(window.isMultiSelect(), before);
        if (type == QEvent::MouseButtonPress) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::MouseButton(button),
                              Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
            window.eventFilter(&target, &press);
        } else {
            // The event carries no modifiers, as Control is already up when its release is
            // reported; the flag goes from true to false.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
            window.eventFilter(&target, &release);
        }
        QTEST(window.isMultiSelect(), "after");
    }
};

ORVANE_TEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindowkeys.moc"
