#include "actiontreeroles.h"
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
#include <QTreeWidgetItem>

namespace {
const QString plugin = QStringLiteral("com.example.dropped.ovPlugin");
const QString obsFolder = QStringLiteral("com.verrow.orvane.obsstudio.ovPlugin");
constexpr int pluginsTab = 4;
}

// The settings window's Plugins page in the assembled window on an X server: the OBS switch clicked
// as a user does, and a plugin archive dragged from another program's window, which installs and
// reaches the action library only while the page takes drops (nothing in the program switches them on).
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

    // The models the store cache's OBS entries list, read with jq as a user would.
    static QStringList obsModels()
    {
        bool ok = false;
        const QString listed = WindowDriver::run(
            "jq", {"-r", QString("[.plugins[] | select(.fileName == \"%1\") | .device[]] | join(\",\")").arg(obsFolder),
                   Utilities::getOrvaneStoreCachePath() + "/StoreCache.json"},
            &ok);
        return ok ? listed.split(',', Qt::SkipEmptyParts) : QStringList{"(jq failed)"};
    }

    // The library's OBS action rows that a user sees.
    int shownObsRows() const
    {
        auto *library = m_window->findChild<OVActionTreeWidget *>();
        int shown = 0;
        for (int i = 0; i < library->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *category = library->topLevelItem(i);
            for (int r = 0; r < category->childCount(); ++r) {
                const QTreeWidgetItem *row = category->child(r);
                shown += row->data(0, ActionTreeRoles::PluginNameRole).toString() == obsFolder && !row->isHidden()
                         && !category->isHidden();
            }
        }
        return shown;
    }

    bool clickObsSwitch(QCheckBox *box)
    {
        const QPoint at = box->mapToGlobal(QPoint(8, box->height() / 2));
        const bool wasChecked = box->isChecked();
        return WindowDriver::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"})
               && QTest::qWaitFor([&] { return box->isChecked() != wasChecked; }, 5000);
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

    // The switch reads ticked while the library lists the OBS actions, as it does for this model before
    // the store names it; unticking takes the model off the OBS entry and hides the OBS actions,
    // ticking lists the model again and shows them.
    void obsSwitchListsOrHidesTheObsActions()
    {
        if (WindowDriver::missingTool({"jq"}).size())
            QFAIL("jq is not installed");
        auto *box = m_setting->findChild<QCheckBox *>("obsPluginBox");
        QVERIFY(box && box->isVisible());
        m_setting->grab().save(QStringLiteral(SETTINGS_SCREENSHOT_DIR "/settings-plugins-page.png"));
        const QString model = Utilities::getCurrentDevice();
        QVERIFY(shownObsRows() > 0);
        QVERIFY(box->isChecked());

        QVERIFY(clickObsSwitch(box));
        QVERIFY2(!obsModels().contains(model), qPrintable(obsModels().join(',')));
        QTRY_COMPARE(shownObsRows(), 0);

        QVERIFY(clickObsSwitch(box));
        QCOMPARE(obsModels(), QStringList{model});
        QTRY_VERIFY(shownObsRows() > 0);
    }
};

ORVANE_TEST_MAIN(TestSettingsPluginDrop)
#include "tst_settingsplugindrop.moc"
