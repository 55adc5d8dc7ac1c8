#include "inspectorbench.h"
#include "obsconnectinfowindow.h"
#include "obsconnection.h"
#include "obsdropdownselectbutton.h"
#include "obspropertyinspector.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QTest>

namespace {
QString obs(const char *name)
{
    return QStringLiteral("com.verrow.orvane.obsstudio.") + name;
}
}

// An OBS key clicked in the panel: the OBS form shows it, the connection window opens while no server
// was ever connected, and a choice in the form is stored on the key (run without a secret store).
class TestOBSInspectorForm : public QObject
{
    Q_OBJECT

    InspectorBench m_bench;
    std::unique_ptr<OBSConnection> m_connection;

    // Shows the key as a click does, with the panel given the OBS form.
    OBSPropertyInspector *show(const QString &action, const QJsonObject &settings)
    {
        if (!m_bench.show(action, settings))
            return nullptr;
        m_connection = std::make_unique<OBSConnection>(Utilities::getOrvaneConfigPath() + "/DataCache.db");
        auto *inspector = new OBSPropertyInspector(m_connection.get());
        m_bench.panel()->setOBSPropertyInspector(inspector);
        m_bench.panel()->showActionPropertyInspectorWidget(m_bench.key());
        return inspector;
    }

private slots:
    void cleanup()
    {
        // The panel owns the form, which uses the connection.
        m_bench = InspectorBench();
        m_connection.reset();
    }

    void sceneKeyShownAndConnectionWindowOpened()
    {
        OBSPropertyInspector *inspector = show(obs("scene"), {{"scene", "One"}});
        QVERIFY(inspector);
        QVERIFY(m_bench.find<QWidget>("obsForm")->isVisibleTo(m_bench.panel()));
        QCOMPARE(inspector->findChild<OBSDropDownSelectButton *>("obsSceneSelect")->text(), "One");
        QVERIFY(!inspector->alreadySetServerInfo());
        QTRY_VERIFY(inspector->connectInfoWindow()->isVisible());
        inspector->connectInfoWindow()->close();
    }

    void choiceStoredOnTheKey()
    {
        OBSPropertyInspector *inspector = show(obs("scene"), {{"scene", "One"}});
        QVERIFY(inspector);
        emit inspector->findChild<OBSDropDownSelectButton *>("obsSceneSelect")->selectChange("Two");
        QCOMPARE(m_bench.storedSettings().value("scene").toString(), "Two");
        QVERIFY(m_bench.storedSettings().contains("sceneCollection"));
        inspector->connectInfoWindow()->close();
    }

    void shortcutKeysKeepTheHotkeyForm()
    {
        QVERIFY(show(obs("shortcutup"), {}));
        QVERIFY(!m_bench.find<QWidget>("obsForm")->isVisibleTo(m_bench.panel()));
    }
};

ORVANE_TEST_MAIN(TestOBSInspectorForm)
#include "tst_obsinspectorform.moc"
