#include "devicedatasheet.h"
#include "editionmodeltables.h"
#include "ovcoreconfiguration.h"
#include "testenvironment.h"

#include <QJsonObject>

// Every table that names models names models the catalogue knows, and the tables that describe one
// thing twice agree.
class TestModelTables : public QObject
{
    Q_OBJECT

private:
    static QStringList tableModels(const QString &name)
    {
        const QList<QPair<QString, QStringList>> tables = editionModelTables();
        for (const auto &table : tables) {
            if (table.first == name)
                return table.second;
        }
        return {};
    }

private slots:
    void tablesNameKnownModels_data()
    {
        QTest::addColumn<QStringList>("models");
        const QList<QPair<QString, QStringList>> tables = DeviceDatasheet::modelTables() + editionModelTables();
        for (const auto &table : tables)
            QTest::newRow(qPrintable(table.first)) << table.second;
    }

    void tablesNameKnownModels()
    {
        QFETCH(QStringList, models);
        QVERIFY(!models.isEmpty());
        // The card table's own test entry, which no device reports.
        const QString cardTestEntry = QString::fromUtf8("设备2测试");
        for (const QString &model : models)
            QVERIFY2(DeviceDatasheet::isKnownModel(model) || model == cardTestEntry,
                     qPrintable("not a catalogue model: \"" + model + "\""));
    }

    // A description's grid equals the size chain's, except where the chain is known to differ:
    // its last group (3 x 6 where descriptions say 3 x 5), its family tests coming first (8 x 4
    // models of family 10 get 5 x 3, 5 x 3 models of family 2 get 6 x 3) and grids no test names
    // (2 x 2, 0 x 0).
    void describedGridsAgreeWithSizeChain_data()
    {
        QTest::addColumn<QString>("model");
        for (const QString &model : tableModels(QStringLiteral("device descriptions")))
            QTest::newRow(qPrintable(model)) << model;
    }

    void describedGridsAgreeWithSizeChain()
    {
        QFETCH(QString, model);
        const QJsonObject size = OVCoreConfiguration::getDeviceInfo(model).value("size").toObject();
        const QSize described(size.value("columns").toInt(), size.value("rows").toInt());
        const QSize chain = OVCoreConfiguration::getDeviceInfoSize(model);
        const int family = DeviceDatasheet::getOriginType(model);

        if (described == QSize(3, 5) && chain == QSize(3, 6))
            return;
        if (described == QSize(8, 4) && family == 10 && chain == QSize(5, 3))
            return;
        if (described == QSize(5, 3) && family == 2 && chain == QSize(6, 3))
            return;
        if ((described == QSize(2, 2) || described == QSize(0, 0)) && !chain.isValid())
            return;
        QCOMPARE(described, chain);
    }

    // The edition's update-tool names are the catalogue's for every model the edition names.
    void updateToolNamesAgree_data()
    {
        QTest::addColumn<QString>("model");
        for (const QString &model : tableModels(QStringLiteral("edition update-tool names")))
            QTest::newRow(qPrintable(model)) << model;
    }

    void updateToolNamesAgree()
    {
        QFETCH(QString, model);
        QCOMPARE(OVCoreConfiguration::GetDevNameFromUpdateTool(model), DeviceDatasheet::GetDevNameFromUpdateTool(model));
    }
};

ORVANE_TEST_MAIN(TestModelTables)
#include "tst_modeltables.moc"
