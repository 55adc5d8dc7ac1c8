#include "devicedatasheet.h"
#include "editionregistration.h"
#include "ovcoreconfiguration.h"
#include "testenvironment.h"
#include "utilities.h"
#include "vpidtouuid.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {
const QString rulePath = QStringLiteral(ORVANE_SOURCE_DIR "/resources/linux/70-orvane.rules");
const QString expectedPath = QStringLiteral(ORVANE_BINARY_DIR "/70-orvane.rules");

const char header[] =
    "# Lets the logged-in user open the key-pads Orvane drives (their hidraw nodes), without root: one\n"
    "# line per USB vendor and product pair of the device catalogue that an edition opens.\n"
    "# Written by tests/device/tst_udevrule from the catalogue, which fails when the two disagree.\n"
    "# Install: sudo cp 70-orvane.rules /etc/udev/rules.d/ && sudo udevadm control --reload && sudo udevadm trigger\n";

using Pair = QPair<quint32, quint32>;

// The pairs some edition connects to, as the device connection decides it for a key-pad it finds.
QList<Pair> drivenPairs()
{
    QList<Pair> candidates = VpidToUUID::specialPairs();
    for (const VpidEntry &row : VpidToUUID::datasheet())
        candidates << Pair{row.vid, row.pid};
    QSet<Pair> driven;
    const QString running = OVCoreConfiguration::getBuildEdition();
    for (const QString &edition : OVCoreConfiguration::buildEditions()) {
        OVCoreConfiguration::setBuildEdition(edition);
        for (const Pair &pair : candidates) {
            // A USB identifier has 16 bits; wider rows name no USB device.
            if (pair.first > 0xffff || pair.second > 0xffff)
                continue;
            const int vid = int(pair.first);
            const int pid = int(pair.second);
            const QString name =
                OVCoreConfiguration::getDeviceInfoName(OVCoreConfiguration::getDeviceByVidPid(vid, pid));
            if (OVCoreConfiguration::isSupportThisDevice(name) || Utilities::isLampControlDevice(vid, pid))
                driven.insert(pair);
        }
    }
    OVCoreConfiguration::setBuildEdition(running);
    QList<Pair> sorted(driven.cbegin(), driven.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QString ruleText(const QList<Pair> &pairs)
{
    QString text = QString::fromUtf8(header);
    for (const Pair &pair : pairs)
        text += QStringLiteral("KERNEL==\"hidraw*\", SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"%1\", "
                               "ATTRS{idProduct}==\"%2\", TAG+=\"uaccess\"\n")
                    .arg(pair.first, 4, 16, QChar('0'))
                    .arg(pair.second, 4, 16, QChar('0'));
    return text;
}

QString read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
}

// The udev rule that the package installs gives the seat user the key-pads the program opens and
// nothing else: one line per vendor and product pair, the same the catalogue and the editions give.
class TestUdevRule : public QObject
{
    Q_OBJECT

    QList<Pair> m_driven;

private slots:
    void initTestCase()
    {
        registerEditionWithCatalogue();
        m_driven = drivenPairs();
        QVERIFY(!m_driven.isEmpty());
    }

    // On a change of the catalogue or an edition, the rule to check in is written beside the test.
    void ruleIsTheCatalogues()
    {
        const QString expected = ruleText(m_driven);
        const QString checkedIn = read(rulePath);
        if (checkedIn != expected) {
            QFile file(expectedPath);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(expected.toUtf8()) > 0);
        }
        QVERIFY2(checkedIn == expected,
                 qPrintable("the rule and the catalogue disagree: cp " + expectedPath + " " + rulePath));
    }

    // Every line names a vendor and a product, so no whole vendor's devices are opened.
    void everyLineNamesOnePair()
    {
        const QRegularExpression line(QStringLiteral(
            "^KERNEL==\"hidraw\\*\", SUBSYSTEM==\"hidraw\", ATTRS\\{idVendor\\}==\"[0-9a-f]{4}\", "
            "ATTRS\\{idProduct\\}==\"[0-9a-f]{4}\", TAG\\+=\"uaccess\"$"));
        int rules = 0;
        for (const QString &text : read(rulePath).split('\n', Qt::SkipEmptyParts)) {
            if (text.startsWith('#'))
                continue;
            QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
            ++rules;
        }
        QCOMPARE(rules, m_driven.size());
    }

    void knownPairs_data()
    {
        QTest::addColumn<quint32>("vid");
        QTest::addColumn<quint32>("pid");
        QTest::addColumn<bool>("driven");
        QTest::newRow("the default pad") << 0x6603u << 0x1014u << true;
        QTest::newRow("the first pad of the table") << 0x5548u << 0x1028u << true;
        QTest::newRow("the lamp") << 0x6603u << 0x0001u << true;
        QTest::newRow("no pair of the catalogue") << 0x6603u << 0x7777u << false;
    }

    void knownPairs()
    {
        QFETCH(quint32, vid);
        QFETCH(quint32, pid);
        QFETCH(bool, driven);
        QCOMPARE(m_driven.contains(Pair{vid, pid}), driven);
    }
};

ORVANE_TEST_MAIN(TestUdevRule)
#include "tst_udevrule.moc"
