#include "libraryfixture.h"
#include "mainwindowfixture.h"
#include "ovactiontreewidget.h"
#include "ovsetting.h"
#include "storefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QToolButton>

namespace {
const QString plugin = QStringLiteral("com.example.dropped.ovPlugin");
constexpr int pluginsTab = 4;
}

// The settings window's Plugins page in the assembled window on an X server: a plugin archive
// dragged from another program's window installs and reaches the action library, but only while
// the page takes drops, which nothing in the program switches on.
class TestSettingsPluginDrop : public QObject
{
    Q_OBJECT

    std::unique_ptr<Orvane> m_window;
    OVSetting *m_setting = nullptr;
    QWidget *m_page = nullptr;
    QTemporaryDir m_files;
    QString m_archive;

    // Drags the archive from a file manager's window onto the Plugins page.
    bool dropArchive()
    {
        const QRect place(20, 700, 160, 100);
        QProcess source;
        source.start(QStringLiteral(URI_DRAG_SOURCE),
                     {QString("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()),
                      m_archive});
        if (!source.waitForStarted()
            || !QTest::qWaitFor([&] { return !WindowDriver::namedWindow(source.processId(), "uri drag source").isEmpty(); },
                                10000))
            return false;
        QTest::qWait(300);
        const QPoint target = m_page->mapToGlobal(m_page->rect().center());
        const bool dragged = WindowDriver::drag(place.center(), target);
        QTest::qWait(500);
        source.kill();
        source.waitForFinished();
        return dragged;
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "python3"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        m_window = makeMainWindow();
        m_setting = topLevelWindow<OVSetting>();
        QVERIFY(m_setting);
        m_archive = m_files.filePath(plugin + ".zip");
        writeFile(m_archive, StoreFixture::pluginArchive(plugin, "com.example.dropped.act", "Dropped act"));
        m_setting->move(400, 100);
        m_setting->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_setting));
        auto *tab = m_setting->findChild<QToolButton *>(QStringLiteral("tab%1").arg(pluginsTab));
        QVERIFY(tab);
        tab->click();
        for (QCheckBox *box : m_setting->findChildren<QCheckBox *>()) {
            if (box->text().contains("OBS"))
                m_page = box->parentWidget();
        }
        QVERIFY(m_page && m_page->isVisible());
    }

    void cleanupTestCase() { m_window.reset(); }

    // Out of the box the page takes nothing.
    void dropIsRefusedByDefault()
    {
        QVERIFY(dropArchive());
        QVERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/" + plugin));
    }

    // With drops switched on, the archive installs, is recorded with no title for the model and is listed.
    void droppedArchiveInstalls()
    {
        m_setting->setPluginDropEnabled(true);
        QVERIFY(dropArchive());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Utilities::getOrvanePluginsPath() + "/" + plugin + "/manifest.json").isFile(),
                                 10000);
        auto *library = m_window->findChild<OVActionTreeWidget *>();
        QTRY_VERIFY(LibraryFixture::categoryOfPlugin(library, plugin));
        const QJsonArray records = QJsonDocument::fromJson(readFile(Utilities::getOrvaneStoreCachePath() + "/StoreCache.json"))
                                       .object()
                                       .value("plugins")
                                       .toArray();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().toObject().value("fileName").toString(), plugin);
        QCOMPARE(records.first().toObject().value("title").toString(), QString());
        QCOMPARE(records.first().toObject().value("device").toArray(), QJsonArray{Utilities::getCurrentDevice()});
        QVERIFY(QFileInfo::exists(m_archive));
    }
};

ORVANE_TEST_MAIN(TestSettingsPluginDrop)
#include "tst_settingsplugindrop.moc"
