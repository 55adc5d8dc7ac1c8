/*
 * Builds the address form, types into its line edits and compares the JSON file it leaves in the
 * config folder byte for byte. The file is the state the tests share: init() deletes it before a
 * test or data row runs, and a test that needs earlier content writes it with saveDeviceAddress
 * before it constructs the form. The form is reached through its widgets, a field being found by
 * the object name of an action it carries. The last test leaves the form aside and compares the
 * host address functions with what Qt lists.
 */
#include "../OVCommon/readonlyfolder.h"
#include "ovdeviceaddress.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QNetworkInterface>
#include <QTest>

// The address form as the user types into it, and its file.

namespace {
QString addressFile() { return Utilities::getOrvaneConfigPath() + "/OrvaneDeviceAddress.json"; }

// A file that is missing or cannot be opened reads as an empty array, so a comparison with
// expected content then fails and shows the difference.
QByteArray fileBytes()
{
    QFile file(addressFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks a field up by the status action it holds, as the line edits themselves are not told apart
// here. The result is null when no line edit has an action of that name.
QLineEdit *field(OVDeviceAddress &form, const QString &actionName)
{
    for (QLineEdit *edit : form.findChildren<QLineEdit *>()) {
        for (QAction *action : edit->actions()) {
            if (action->objectName() == actionName)
                return edit;
        }
    }
    return nullptr;
}

// Whether the field's status icon is the ok icon.
bool showsOk(QLineEdit *edit, const QString &actionName)
{
    for (QAction *action : edit->actions()) {
        // QIcon has no equality operator, so both icons are rendered at 16 pixels and their images
        // compared.
        if (action->objectName() == actionName)
            return action->icon().pixmap(16).toImage() == QIcon(":/images/check_ok_icon.png").pixmap(16).toImage();
    }
    // A field without the named action counts as not ok.
    return false;
}
}

class TestOVDeviceAddress : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before a test function and again before each of its data rows, so a row
    // does not find the member the row before it stored.
    void init()
    {
        // The folder has to exist before a form can write its file there; mkpath also succeeds
        // when it already does.
        QDir().mkpath(Utilities::getOrvaneConfigPath());
        QFile::remove(addressFile());
    }

    void typingChecksAndStores_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept"); // what the validator lets through
        QTest::addColumn<bool>("ok");
        QTest::newRow("MAC with colons") << "CheckMACAction" << "AA:BB:CC:DD:EE:FF" << "AA:BB:CC:DD:EE:FF" << true;
        QTest::newRow("MAC with hyphens") << "CheckMACAction" << "AA-BB-CC-DD-EE-FF" << "AA-BB-CC-DD-EE-FF" << true;
        // Groups of one digit may be typed and are kept, but the finished text does not pass as a
        // MAC address.
        QTest::newRow("MAC with one digit groups") << "CheckMACAction" << "A:B:C:D:E:F" << "A:B:C:D:E:F" << false;
        QTest::newRow("MAC in lower case") << "CheckMACAction" << "aa" << "" << false;
        QTest::newRow("IP") << "CheckIPAction" << "192.168.1.1" << "192.168.1.1" << true;
        // The 2 and the 5 are accepted and the 6 is refused, because 256 is over the limit for a
        // group. What stays is 25, which is not yet a whole address.
        QTest::newRow("IP above 255") << "CheckIPAction" << "256" << "25" << false;
        QTest::newRow("incomplete mask") << "CheckMaskAction" << "192.168." << "192.168." << false;
        QTest::newRow("gateway") << "CheckGatewayAction" << "10.0.0.1" << "10.0.0.1" << true;
    }

    void typingChecksAndStores()
    {
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, ok);
        OVDeviceAddress form;
        QLineEdit *edit = field(form, action);
        QVERIFY(edit);
        QVERIFY(!showsOk(edit, action)); // an empty field
        // One key event is sent per character, so the validator judges the text at each stage and
        // not just the finished string.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
        QCOMPARE(showsOk(edit, action), ok);
        // With no character accepted there was no edit, and so no content to compare.
        if (kept.isEmpty())
            return;
        const QString key = action == "CheckMACAction"   ? "MAC"
                            : action == "CheckIPAction"  ? "IP Address"
                            : action == "CheckMaskAction" ? "Mask"
                                                          : "Gateway";
        // The text is stored whether or not it passes the check: the incomplete mask leaves
        // {"Mask":"192.168."} in the file.
        QCOMPARE(fileBytes(), QJsonDocument(QJsonObject{{key, kept}}).toJson(QJsonDocument::Compact));
    }

    // Other members stay, keys are sorted, the text is compact; a field set from code stores nothing.
    void editsKeepTheRestOfTheFile()
    {
        QJsonObject stored{{"Gateway", "10.0.0.1"}, {"Other", 7}};
        QVERIFY(OVDeviceAddress::saveDeviceAddress(stored));
        OVDeviceAddress form;
        QCOMPARE(field(form, "CheckGatewayAction")->text(), QString("10.0.0.1"));
        QVERIFY(showsOk(field(form, "CheckGatewayAction"), "CheckGatewayAction"));
        // QLineEdit does not emit textEdited for setText, and the file stays as it was.
        field(form, "CheckMaskAction")->setText("1.2.3.4");
        QCOMPARE(fileBytes(), QByteArray(R"({"Gateway":"10.0.0.1","Other":7})"));
        QTest::keyClicks(field(form, "CheckIPAction"), "1");
        // The edit adds its own field alone: the mask set from code is still missing, although the
        // form shows it. The new member lands between Gateway and Other because QJsonObject keeps
        // its keys sorted.
        QCOMPARE(fileBytes(), QByteArray(R"({"Gateway":"10.0.0.1","IP Address":"1","Other":7})"));
        // Clearing from code is no user edit either, so the stored "1" outlives both this and the
        // refused key.
        field(form, "CheckIPAction")->clear();
        QTest::keyClick(field(form, "CheckIPAction"), 'x'); // refused: nothing edited
        QCOMPARE(fileBytes(), QByteArray(R"({"Gateway":"10.0.0.1","IP Address":"1","Other":7})"));
    }

    // Typed on the keyboard of a real window: the file is compact with sorted keys, as jq writes it.
    void typedInARealWindow()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("needs an X server and xdotool");
        QJsonObject stored{{"MAC", "AA:BB:CC:DD:EE:FF"}};
        QVERIFY(OVDeviceAddress::saveDeviceAddress(stored));
        OVDeviceAddress form;
        form.resize(420, 180);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QLineEdit *ip = field(form, "CheckIPAction");
        // No window manager here: the X input focus goes to the window itself.
        QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(form.winId())});
        // Focus and activation reach the application as X events, so they are waited for and not
        // read at once.
        QTRY_VERIFY(form.isActiveWindow());
        ip->setFocus();
        QTRY_VERIFY(ip->hasFocus());
        QCOMPARE(QProcess::execute("xdotool", {"type", "--delay", "30", "192.168.1.20"}), 0);
        // xdotool may exit before the last key has been handled here, so the text is polled too.
        QTRY_COMPARE(ip->text(), QString("192.168.1.20"));
        QVERIFY(showsOk(ip, "CheckIPAction"));
        form.grab().save(QStringLiteral(DEVICEVIEW_SCREENSHOT_DIR) + "/device-address.png");

        QProcess jq;
        jq.start("jq", {"-c", "-S", ".", addressFile()});
        QVERIFY(jq.waitForFinished(10000));
        // jq ends its output with a newline, which the stored file does not have.
        const QByteArray canonical = jq.readAllStandardOutput().trimmed();
        QCOMPARE(fileBytes(), canonical);
        QCOMPARE(fileBytes(), QByteArray(R"({"IP Address":"192.168.1.20","MAC":"AA:BB:CC:DD:EE:FF"})"));
    }

    void aFolderThatCannotBeWrittenKeepsTheOldFile()
    {
        QJsonObject stored{{"MAC", "AA:BB:CC:DD:EE:FF"}};
        QVERIFY(OVDeviceAddress::saveDeviceAddress(stored));
        const QByteArray before = fileBytes();
        // The form is built while the folder is still writable, so the failed write is the one
        // caused by typing.
        OVDeviceAddress form;
        ReadOnlyFolder readOnly(Utilities::getOrvaneConfigPath());
        if (!readOnly.isReadOnly())
            QSKIP("cannot make a folder read-only here");
        QTest::keyClicks(field(form, "CheckIPAction"), "1.2.3.4");
        QCOMPARE(fileBytes(), before);
    }

    // The computer's own addresses as the system lists them; the loopback address only as a last resort.
    void hostAddresses()
    {
        QString firstIPv4;
        QString firstMac;
        for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
            // The search goes on while firstMac is empty, so an interface that reports no hardware
            // address is passed over and the next one is tried.
            if (firstMac.isEmpty() && !interface.flags().testFlag(QNetworkInterface::IsLoopBack))
                firstMac = interface.hardwareAddress();
        }
        for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
            if (firstIPv4.isEmpty() && address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                firstIPv4 = address.toString();
        }
        QCOMPARE(OVDeviceAddress::getIP(), firstIPv4.isEmpty() ? QStringLiteral("127.0.0.1") : firstIPv4);
        QCOMPARE(OVDeviceAddress::getMAC(), firstMac);
        QVERIFY(!OVDeviceAddress::getMAC().startsWith("00:00:00:00:00:00"));
    }
};

ORVANE_TEST_MAIN(TestOVDeviceAddress)
#include "tst_ovdeviceaddress.moc"
