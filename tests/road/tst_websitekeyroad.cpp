#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace WindowDriver;

namespace {
const QString serialNumber = QStringLiteral("WEB-7301");
}

// A website key made in the real program's window as a user makes it: dragged from the library,
// its address typed into the form, then pressed on the device with and without a browser to open it.
class TestWebsiteKeyRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    HttpTestServer m_site;
    QString m_fifo;
    QString m_records;
    QString m_opened;  // what the stand-in browser was asked to open, one address a line
    QString m_browser; // the stand-in browser
    QRect m_window;

    QString log() const { return m_orvane ? m_orvane->logText() : QString(); }
    QString shot(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    // The pictures the device was handed for the key.
    int pictures() const { return int(MainRoad::recordedPictures(m_records, serialNumber, 1).size()); }
    QStringList opened() const { return QString::fromUtf8(readFile(m_opened)).split('\n', Qt::SkipEmptyParts); }
    // The website key's address as the profile files on disk hold it.
    static QString storedAddress()
    {
        QDirIterator files(TestEnvironment::instance().appData() + "/profiles", {"manifest.json"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QJsonObject actions = QJsonDocument::fromJson(readFile(files.next())).object().value("Actions").toObject();
            for (const QJsonValue &action : actions) {
                if (action.toObject().value("UUID").toString() == QLatin1String("com.verrow.orvane.system.website"))
                    return action.toObject().value("Settings").toObject().value("path").toString();
            }
        }
        return QString();
    }
    // The notice banner in the window's top right corner: its grey box, wider than any button there.
    bool bannerShown() const
    {
        const QRect corner(m_window.right() - 460, m_window.top(), 460, 100);
        const QRect box = colourArea(screen().copy(corner), qRgb(56, 56, 56));
        return box.width() >= 300 && box.height() >= 40;
    }
    // The middle of the website form's address field: the second framed field of the inspector, its
    // frames found on a line down the middle of the view's column.
    QPoint addressField() const
    {
        const QImage picture = screen();
        const int x = viewCentre(m_window).x();
        QList<int> edges;
        for (int y = m_window.bottom() - 288; y < m_window.bottom(); ++y) {
            if ((picture.pixel(x, y) & 0xffffff) == (qRgb(122, 122, 122) & 0xffffff))
                edges.append(y);
        }
        if (edges.size() < 4)
            return {};
        return QPoint(x, (edges.at(2) + edges.at(3)) / 2);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        const QString home = TestEnvironment::instance().home();
        m_fifo = home + "/reports.fifo";
        m_records = home + "/records.txt";
        m_opened = home + "/opened.txt";
        // The browser the desktop offers: xdg-open, here a script writing down what it opens.
        const QString bin = home + "/bin";
        QVERIFY(QDir().mkpath(bin));
        m_browser = bin + "/xdg-open";
        QFile script(m_browser);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(m_opened).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

        m_site.setHandler([](const HttpTestServer::Request &) {
            HttpTestServer::Response response;
            response.headers = {{"Content-Type", "text/html"}};
            response.body = "<html><head><title>site</title></head><body></body></html>";
            return response;
        });
        QVERIFY(m_site.listen());

        ReportScript reports;
        QVERIFY(reports.create(m_fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("PATH", bin + ":/usr/bin:/bin");
        m_orvane->environment().remove("BROWSER");
        m_orvane->environment().remove("DEFAULT_BROWSER");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3,script=%4,out=%5")
                                           .arg(MainRoad::vid, MainRoad::pid, serialNumber, m_fifo, m_records));
        QVERIFY(m_orvane->start());
        m_window = waitForMainWindow(m_orvane->processId());
        QVERIFY2(!m_window.isEmpty(), qPrintable(log()));
        QVERIFY2(m_orvane->waitForLog("USB device opened"), qPrintable(log()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // Typed as a hand types, the address is stored as typed and its site is asked for its icon once
    // typing pauses, not at every keystroke; the device is not handed the key's picture over and over.
    void typedAddressIsAskedOnceTypingPauses()
    {
        const QRect column = libraryColumn(m_window);
        QPoint row;
        QVERIFY(searchLibrary(column, "Website"));
        QVERIFY(QTest::qWaitFor([&] { return !(row = firstLibraryRow(column)).isNull(); }, testTime(5000)));
        QVERIFY(drag(row, keyCentre(m_window, MainRoad::model, 1)));
        QPoint field;
        QVERIFY2(QTest::qWaitFor([&] { return !(field = addressField()).isNull(); }, testTime(10000)),
                 qPrintable(log()));
        QVERIFY(xdotool({"mousemove", QString::number(field.x()), QString::number(field.y()), "click", "1"}));
        const QString address = m_site.url("/abcdefghij");
        QTest::qWait(300);
        m_site.clearRequests();
        const int picturesBefore = pictures();
        QVERIFY(xdotool({"type", "--delay", "60", address}));
        QVERIFY2(QTest::qWaitFor([&] { return !m_site.requests().isEmpty(); }, testTime(10000)), qPrintable(log()));
        QTest::qWait(1500);
        screen().save(shot("websitekey-typed.png"));
        QVERIFY2(m_site.requests().size() <= 2, qPrintable(QString::number(m_site.requests().size())));
        QVERIFY2(pictures() - picturesBefore <= 4, qPrintable(QString::number(pictures() - picturesBefore)));
        QCOMPARE(storedAddress(), address);
    }

    // Pressed on the device, the key opens its address in the browser; with no browser to start, the
    // window says so in its banner.
    void pressOpensTheAddressOrSaysWhyNot()
    {
        ReportScript reports;
        QVERIFY2(reports.open(m_fifo), qPrintable(log()));
        QVERIFY(reports.report(MainRoad::keyCode(1), 1));
        QVERIFY(reports.report(MainRoad::keyCode(1), 0));
        QVERIFY2(QTest::qWaitFor([&] { return opened().contains(storedAddress()); }, testTime(10000)),
                 qPrintable(log()));
        QVERIFY(!bannerShown());

        QVERIFY(QFile::remove(m_browser));
        QVERIFY(reports.report(MainRoad::keyCode(1), 1));
        QVERIFY(reports.report(MainRoad::keyCode(1), 0));
        QVERIFY2(QTest::qWaitFor([&] { return bannerShown(); }, testTime(10000)), qPrintable(log()));
        screen().save(shot("websitekey-nobrowser.png"));
        QVERIFY2(m_orvane->waitForLog("Notice: Cannot open the web page - No web browser opened "
                                      + storedAddress()),
                 qPrintable(log()));
        QCOMPARE(opened().size(), 1);
    }
};

ORVANE_TEST_MAIN(TestWebsiteKeyRoad)
#include "tst_websitekeyroad.moc"
