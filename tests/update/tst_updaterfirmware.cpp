#include "configfile.h"
#include "httptestserver.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovupdatecheckversion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "updatefixture.h"
#include "updaterfirmware.h"
#include "utilities.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

// The firmware dialog and the firmware checker against a local firmware information file: which
// devices are checked, an offer that keeps its device, the skip record, and the update tool's start.
class TestUpdaterFirmware : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_server;
    QJsonObject m_current;
    bool m_down = false;
    bool m_other = false; // the server answers with something that is not firmware information

    static QString toolName(const QString &model) { return OVCoreConfiguration::GetDevNameFromUpdateTool(model); }

    static QJsonObject entry(const QString &version)
    {
        return {{"Version", version}, {"ReleaseNotes", QJsonObject{{"en", ""}}}};
    }

    int informationFetches() const
    {
        int count = 0;
        for (const HttpTestServer::Request &request : m_server.requests())
            count += request.path == "/firmware.json";
        return count;
    }

    static QString message(UpdaterFirmware &dialog) { return dialog.findChild<QLabel *>("updateMessage")->text(); }

    static bool offered(UpdaterFirmware &dialog)
    {
        return dialog.isVisible() && dialog.findChild<QPushButton *>("updateStart")->isVisible();
    }

    // The title and text of the first message box shown once start runs, answered with Ok; empty when
    // none came.
    static QString firstMessage(const std::function<void()> &start)
    {
        QString seen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible() && seen.isEmpty()) {
                    seen = box->windowTitle() + "|" + box->text();
                    box->button(QMessageBox::Ok)->click();
                }
        });
        watch.start(20);
        start();
        (void)QTest::qWaitFor([&] { return !seen.isEmpty(); }, testTime(10000));
        return seen;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "the firmware dialog tests need an X server (xvfb-run)");
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        // The boxes are read as an English-speaking user reads them.
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        LanguageUtilities::instance()->setLanguageString("en");
        QVERIFY(m_server.listen());
        m_server.setHandler([this](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            if (m_down) {
                response.status = 500;
            } else if (request.path == "/huge.json") {
                response.body = QByteArray(1024 * 1024 + 1, ' ');
            } else if (m_other) {
                response.body = "<html>not firmware information</html>";
            } else if (request.path == "/firmware.json") {
                response.body = QJsonDocument(QJsonObject{{"CurrentVersion", m_current}}).toJson();
            } else {
                response.status = 404;
            }
            return response;
        });
        ConfigFile::setValue("Services/FirmwareInformationUrl", m_server.url("/firmware.json"));
    }

    void init()
    {
        m_down = false;
        m_current = {{toolName("Teskar"), entry("V1.TK.02.008")},
                     {toolName("TeskarE"), entry("V1.TE.03.001")},
                     {toolName("YabbetPro"), entry("V1.YP.01.002")}};
        m_server.clearRequests();
        for (const QString model : {"Teskar", "TeskarE", "YabbetPro"})
            Utilities::updateSkipDeviceUUIDFirmwareVersion(model, QString());
    }

    void checkedModels_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("checked");
        QTest::newRow("family 10") << "Teskar" << true;
        QTest::newRow("listed, not family 10") << "YabbetPro" << true;
        QTest::newRow("other model") << "Orvane[TavrikSV3]" << false;
    }

    void checkedModels()
    {
        QFETCH(QString, model);
        QFETCH(bool, checked);
        UpdaterFirmware dialog;
        dialog.checkForUpdates(true, 1, model, "V1.X.00.000");
        QCOMPARE(informationFetches(), checked ? 1 : 0);
        QCOMPARE(offered(dialog), checked);
    }

    void offerKeepsItsDeviceAndSkipStops()
    {
        UpdaterFirmware dialog;
        QSignalSpy started(&dialog, &UpdaterFirmware::sigStartTheFirmwareUpgrade);
        dialog.checkForUpdates(true, 1, "Teskar", "V1.TK.02.007");
        QVERIFY(offered(dialog));
        QCOMPARE(message(dialog), "Detected new firmware version: V1.TK.02.008");
        UpdateFixture::screenshot(&dialog, "firmware-offer");

        // A second device while the offer is open waits; Start Update still names the first.
        dialog.checkForUpdates(true, 1, "TeskarE", "V1.TE.03.000");
        QCOMPARE(informationFetches(), 1);
        dialog.findChild<QPushButton *>("updateStart")->click();
        dialog.findChild<QPushButton *>("updateStart")->click();
        QCOMPARE(started.count(), 2);
        QCOMPARE(started.at(0).at(0).toString(), toolName("Teskar"));
        QVERIFY(dialog.isVisible());

        dialog.findChild<QCheckBox *>("updateSkip")->setChecked(true);
        QCOMPARE(Utilities::getisSkipDeviceUUIDFirmwareVersion("Teskar"), QString("V1.TK.02.008"));
        // Closing the offer lets the waiting device's check run: it gets its own offer.
        dialog.close();
        QVERIFY(QTest::qWaitFor([&] { return offered(dialog); }, testTime(10000)));
        QCOMPARE(message(dialog), "Detected new firmware version: V1.TE.03.001");
        QVERIFY(!dialog.findChild<QCheckBox *>("updateSkip")->isChecked());
        dialog.findChild<QPushButton *>("updateStart")->click();
        QCOMPARE(started.last().at(0).toString(), toolName("TeskarE"));
        dialog.close();

        dialog.checkForUpdates(true, 1, "Teskar", "V1.TK.02.007");
        QVERIFY(!dialog.isVisible());
        // A newer version than the one skipped is offered again.
        m_current.insert(toolName("Teskar"), entry("V1.TK.02.009"));
        dialog.checkForUpdates(true, 1, "Teskar", "V1.TK.02.007");
        QVERIFY(offered(dialog));
    }

    void currentFirmwareShowsNothingInTheBackground()
    {
        UpdaterFirmware dialog;
        dialog.checkForUpdates(true, 1, "Teskar", "V1.TK.02.008");
        QVERIFY(!dialog.isVisible());
        m_down = true;
        dialog.checkForUpdates(true, 1, "Teskar", "V1.TK.02.001");
        QVERIFY(!dialog.isVisible());
    }

    void checkerOffersAndStartsTheTool()
    {
        QTemporaryDir toolFolder;
        const QString argvFile = toolFolder.filePath("argv.txt");
        QFile tool(toolFolder.filePath("UpdaterFirmwareToolV3"));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\necho \"$@\" > \"" + argvFile.toUtf8() + "\"\n");
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("ORVANE_FIRMWARE_TOOL_DIR", toolFolder.path().toUtf8());

        QPushButton firmwareButton("Update the firmware");
        ovUpdateCheckVersion checker;
        checker.setFirmwareButton(&firmwareButton);
        // Each box that shows is recorded and answered with the next button: the update box with
        // Cancel, then OK; the tool's path box that follows with OK.
        QStringList titles;
        QList<int> answers{QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Ok};
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible() && !answers.isEmpty()) {
                    titles << box->windowTitle() + "|" + box->text();
                    box->button(QMessageBox::StandardButton(answers.takeFirst()))->click();
                    return;
                }
        });
        watch.start(20);
        checker.checkVersion(toolName("Teskar"), "V1.TK.02.007");
        QVERIFY(!firmwareButton.isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return titles.size() == 1; }, testTime(10000)));
        QVERIFY(firmwareButton.isEnabled());
        QCOMPARE(titles.at(0),
                 "An update is needed because|Local version V1.TK.02.007->Server version V1.TK.02.008");
        QTest::qWait(testTime(300));
        QVERIFY(!QFile::exists(argvFile));

        checker.checkVersion(toolName("Teskar"), "V1.TK.02.007");
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(argvFile); }, testTime(15000)));
        // The tool's box says what starts, not only where it is.
        QCOMPARE(titles.at(2), "Tips|The firmware update tool starts now: " + ovUpdateCheckVersion::firmwareToolPath());
        QFile argv(argvFile);
        QVERIFY(QTest::qWaitFor([&] { return argv.open(QIODevice::ReadOnly) && argv.size() > 0; }, testTime(5000)));
        QCOMPARE(QString::fromUtf8(argv.readAll()).trimmed(), "OrvaneUpDate " + toolName("Teskar") + " "
                                                                  + Utilities::getLanguageString("HEMBRAST"));
        qunsetenv("ORVANE_FIRMWARE_TOOL_DIR");
    }

    void checkerSaysWhatItFound_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("expected");
        QTest::newRow("current firmware") << "V1.TK.02.008" << false << "Tips|The current firmware is the latest version!";
        QTest::newRow("device not in the file") << "" << false << "Tips|The current firmware is the latest version!";
    }

    void checkerSaysWhatItFound()
    {
        QFETCH(QString, version);
        QFETCH(bool, down);
        QFETCH(QString, expected);
        m_down = down;
        ovUpdateCheckVersion checker;
        const QString seen = firstMessage([&] {
            checker.checkVersion(version.isEmpty() ? QStringLiteral("NoSuchDevice") : toolName("Teskar"),
                                 version.isEmpty() ? QStringLiteral("V1.TK.02.001") : version);
        });
        QCOMPARE(seen, expected);
    }

    // A check that reads no firmware information says why: the address names no server (no request
    // is made), the server is not found, does not answer, refuses, or answers something else.
    void checkerSaysWhyItReadNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("requests");
        const QString placeholder = "https://content.orvane.invalid/Orvane/firmware/firmware-version-orvane.json";
        QTest::newRow("the edition's placeholder address") << placeholder << "\"" + placeholder + "\" names no server" << 0;
        QTest::newRow("not a web address") << "firmware.json" << "\"firmware.json\" names no server" << 0;
        QTest::newRow("no address") << "" << "No firmware information address is set" << 0;
        QTest::newRow("server refuses") << m_server.url("/firmware.json")
                                        << "from " + m_server.url("/firmware.json") + " (HTTP 500)" << 1;
        QTest::newRow("no server at the port") << "http://127.0.0.1:1/firmware.json" << "127.0.0.1:1 did not answer" << 0;
        QTest::newRow("not firmware information") << m_server.url("/other.json")
                                                 << "from " + m_server.url("/other.json") + " is not readable" << 1;
        QTest::newRow("answer too large") << m_server.url("/huge.json")
                                          << "from " + m_server.url("/huge.json") + " is not readable" << 1;
    }

    void checkerSaysWhyItReadNothing()
    {
        QFETCH(QString, address);
        QFETCH(QString, reason);
        QFETCH(int, requests);
        ConfigFile::setValue("Services/FirmwareInformationUrl", address);
        m_down = reason.endsWith("(HTTP 500)");
        m_other = reason.endsWith("is not readable");
        QPushButton firmwareButton("Update the firmware");
        ovUpdateCheckVersion checker;
        checker.setFirmwareButton(&firmwareButton);
        const QString seen = firstMessage([&] { checker.checkVersion(toolName("Teskar"), "V1.TK.02.001"); });
        QVERIFY2(seen.startsWith("Error|") && seen.contains(reason), qPrintable(seen));
        QVERIFY(!seen.contains("Unable to connect to the network"));
        QCOMPARE(int(m_server.requests().size()), requests);
        QVERIFY(firmwareButton.isEnabled());
        m_other = false;
        ConfigFile::setValue("Services/FirmwareInformationUrl", m_server.url("/firmware.json"));
    }

    void failedToolStartIsShown()
    {
        QTemporaryDir empty;
        qputenv("ORVANE_FIRMWARE_TOOL_DIR", empty.path().toUtf8());
        ovUpdateCheckVersion checker;
        QStringList seen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                    seen << box->windowTitle();
                    box->button(QMessageBox::Ok)->click();
                }
        });
        watch.start(20);
        checker.runUpgradeFirmware(toolName("Teskar"));
        QVERIFY(QTest::qWaitFor([&] { return seen.size() == 2; }, testTime(10000)));
        QCOMPARE(seen, (QStringList{"Tips", "Error"}));
        qunsetenv("ORVANE_FIRMWARE_TOOL_DIR");
    }
};

ORVANE_TEST_MAIN(TestUpdaterFirmware)
#include "tst_updaterfirmware.moc"
