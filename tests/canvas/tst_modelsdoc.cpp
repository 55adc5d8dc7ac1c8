#include "devicedatasheet.h"
#include "devicepicturefamily.h"
#include "keyrouting.h"
#include "modelspage.h"
#include "testenvironment.h"

#include <QRegularExpression>
#include <QTest>

using namespace KeyRouting;

// docs/models.md against the catalogue: every family the views draw has a row and a section, and the
// model, the USB id, the key codes and the report lines the page gives do what it says.

namespace {
using F = DevicePictureFamily::Family;
const QList<QPair<QString, F>> familyNames = {
    {"Tavrik", F::Tavrik},           {"Teskar", F::Teskar},
    {"Plonda", F::Plonda},           {"TavrikS", F::TavrikS},
    {"Pestow", F::Pestow},           {"Morskal-1", F::Morskal1},
    {"Lunkett-2", F::Lunkett2},      {"Pomdrel", F::Pomdrel},
    {"Luntra", F::Luntra},           {"Pom-drel", F::PomDashDrel},
    {"Yabbet", F::Yabbet},           {"Sibrow keyboard", F::SibrowKeyboard},
    {"Varnisk", F::Varnisk},         {"Zorpin", F::Zorpin},
    {"Moskiv", F::Moskiv},           {"Gorvat", F::Gorvat},
    {"Vizezo", F::Vizezo},           {"Dasvin", F::Dasvin},
    {"VEMLOST keyboard", F::VemlostKeyboard}, {"Teskar Mini", F::TeskarMini},
    {"Orbelk dial pod", F::OrbelkDialpod},    {"Orbelk key-pad", F::OrbelkKeyPad},
    {"Hulmet", F::Hulmet},           {"Tovrin75", F::Tovrin75},
    {"VirtualOrvane", F::VirtualOrvane},
};

QString usbId(quint32 vid, quint32 pid)
{
    return QStringLiteral("%1:%2").arg(vid, 4, 16, QLatin1Char('0')).arg(pid, 4, 16, QLatin1Char('0')).toUpper();
}

// The model the catalogue reads a USB id as when every model is admitted: its first row.
QString modelOfId(quint32 vid, quint32 pid)
{
    for (const VpidEntry &entry : DeviceDatasheet::Vpid2UUID_Datasheet()) {
        if (entry.vid == vid && entry.pid == pid)
            return entry.uuid;
    }
    return {};
}

Dispatch dispatched(const QString &model, int code, int state)
{
    Report report;
    report.model = model;
    report.family = DeviceDatasheet::getOriginType(model);
    report.code = code;
    report.state = state;
    return dispatch(report);
}

// The key a press of the code reaches: its location, or its index in the view for index routes; -1 for none.
int keyOf(const QString &model, int code)
{
    const Dispatch out = dispatched(model, code, 1);
    if (out.effect != Effect::None && out.effect != Effect::DeviceStatus)
        return -1;
    switch (out.lookup) {
    case Lookup::Mapped:
    case Lookup::Direct:
    case Lookup::Index:
        return out.location;
    default:
        return -1;
    }
}

bool indexRoute(const QString &model)
{
    return dispatched(model, 1, 1).lookup == Lookup::Index;
}

// What the key at grid index index should be reached by.
int expectedKey(const QString &model, int index)
{
    return indexRoute(model) ? index : DeviceDatasheet::mapToDeviceLocation(model, index);
}

// The codes a page's key codes block should hold, for its shape, to be printed when it holds others.
QString expectedCodes(const QString &model, int rows, int columns)
{
    QString text;
    for (int row = 0; row < rows; ++row) {
        QStringList words;
        for (int column = 0; column < columns; ++column) {
            const int key = expectedKey(model, row * columns + column);
            int code = 1;
            while (code < 256 && keyOf(model, code) != key)
                ++code;
            words << (code < 256 ? QString::number(code) : QStringLiteral("?")).rightJustified(3);
        }
        text += "    " + words.join(QString()) + "\n";
    }
    return text;
}

// The effects a row may name, longer words first.
const QList<QPair<QString, Effect>> effectWords = {
    {"swipe to the previous profile", Effect::PreviousProfile}, {"swipe to the next profile", Effect::NextProfile},
    {"previous page of keys", Effect::KeyPreviousPage},         {"next page of keys", Effect::KeyNextPage},
    {"previous profile", Effect::PreviousProfile},              {"next profile", Effect::NextProfile},
    {"default profile", Effect::DefaultProfile},                {"previous page", Effect::PreviousPage},
    {"next page", Effect::NextPage},                            {"first page", Effect::FirstPage},
    {"strip mode", Effect::ToggleTouchBarMode},
};

// Why the report row's first line does not do what the row says; empty when it does.
QString reportMismatch(const QString &model, const ModelsPage::ReportLine &row)
{
    const QList<QByteArray> words = row.lines.first().split(' ');
    if (words.first() == "read" || words.first() == "link")
        return {};
    if (words.size() != 2)
        return QStringLiteral("not a CODE STATE line");
    const int code = words.at(0).toInt(nullptr, 0);
    const int state = words.at(1).toInt(nullptr, 0);
    const Dispatch out = dispatched(model, code, state);
    static const QRegularExpression keyWords(QStringLiteral("^(?:the )?key (\\d+)"));
    static const QRegularExpression knobWords(QStringLiteral("^knob (\\d+) (pressed|released|turned left|turned right|touched)"));
    static const QRegularExpression statusWords(QStringLiteral("^status (\\d)"));
    static const QRegularExpression areaWords(QStringLiteral("^keyboard area (\\d)"));
    static const QRegularExpression modeWords(QStringLiteral("^mode (\\d+)"));
    QRegularExpressionMatch match;
    if ((match = keyWords.match(row.control)).hasMatch()) {
        const int key = match.captured(1).toInt();
        return out.effect == Effect::None && out.lookup != Lookup::None && out.lookup != Lookup::Grid
                       && out.location == (out.lookup == Lookup::Index ? key - 1 : key)
                   ? QString()
                   : QStringLiteral("reaches location %1 (lookup %2)").arg(out.location).arg(int(out.lookup));
    }
    if ((match = knobWords.match(row.control)).hasMatch()) {
        const QList<Knob> &all = knobs(out.route);
        const int number = match.captured(1).toInt();
        if (number < 1 || number > all.size())
            return QStringLiteral("the route has %1 knobs").arg(all.size());
        const Knob &knob = all.at(number - 1);
        const QString what = match.captured(2);
        const int wanted = what == "turned left"    ? knob.counterClockwise
                           : what == "turned right" ? knob.clockwise
                           : what == "touched"      ? knob.touch
                                                    : knob.press;
        return wanted == code ? QString() : QStringLiteral("that knob's code is %1").arg(wanted);
    }
    if ((match = statusWords.match(row.control)).hasMatch())
        return out.effect == Effect::DeviceStatus && out.value == match.captured(1).toInt()
                   ? QString()
                   : QStringLiteral("status %1").arg(out.value);
    if ((match = areaWords.match(row.control)).hasMatch())
        return out.effect == Effect::KeyboardArea && out.value == match.captured(1).toInt()
                   ? QString()
                   : QStringLiteral("effect %1 value %2").arg(int(out.effect)).arg(out.value);
    if ((match = modeWords.match(row.control)).hasMatch())
        return out.effect == Effect::ChangeMode && out.value == match.captured(1).toInt()
                   ? QString()
                   : QStringLiteral("effect %1 value %2").arg(int(out.effect)).arg(out.value);
    for (const auto &[words, effect] : effectWords) {
        if (row.control.startsWith(words))
            return out.effect == effect ? QString() : QStringLiteral("effect %1").arg(int(out.effect));
    }
    return QStringLiteral("the page's words are not understood: %1").arg(row.control);
}
}

class TestModelsDoc : public QObject
{
    Q_OBJECT

    QList<ModelsPage::Family> m_families;

private slots:
    void initTestCase()
    {
        QString error;
        m_families = ModelsPage::read(ModelsPage::path(), &error);
        QVERIFY2(!m_families.isEmpty(), qPrintable(error));
    }

    // Every family the views draw has one row, under its name, with a model of that family.
    void everyFamilyHasItsRow()
    {
        for (const auto &[name, family] : familyNames) {
            int rows = 0;
            for (const ModelsPage::Family &entry : std::as_const(m_families)) {
                if (entry.name != name)
                    continue;
                ++rows;
                QVERIFY2(DevicePictureFamily::of(entry.model, entry.model) == family,
                         qPrintable(entry.model + " is not of the family " + name));
                // The grid the row gives, columns by rows, is the one the view draws.
                static const QRegularExpression gridWords(QStringLiteral("(\\d+) × (\\d+)"));
                const QRegularExpressionMatch grid = gridWords.match(entry.has);
                const QSize drawn = DevicePictureFamily::keyGrid(entry.model);
                QVERIFY2(grid.hasMatch() == drawn.isValid()
                             && (!grid.hasMatch()
                                 || QSize(grid.captured(1).toInt(), grid.captured(2).toInt()) == drawn),
                         qPrintable(QString("%1: the page says \"%2\", the view draws %3 x %4")
                                        .arg(entry.model, entry.has).arg(drawn.width()).arg(drawn.height())));
            }
            QVERIFY2(rows == 1, qPrintable(QString("%1 rows for %2").arg(rows).arg(name)));
        }
        QCOMPARE(m_families.size(), familyNames.size());
    }

    // The USB id of each row is the one the catalogue reads as the model, and the start line
    // announces it; a row without one has a model no id of its own reaches.
    void usbIdsAreTheCatalogues()
    {
        for (const ModelsPage::Family &entry : std::as_const(m_families)) {
            const auto [vid, pid] = DeviceDatasheet::getDeviceVpidByUUID(entry.model);
            if (entry.usbId.isEmpty()) {
                QVERIFY2(vid > 0xffff || pid > 0xffff || vid == 0
                             || modelOfId(vid, pid) != entry.model,
                         qPrintable(entry.model + " has the id " + usbId(vid, pid)));
                continue;
            }
            QVERIFY2(entry.usbId == usbId(vid, pid),
                     qPrintable(QString("%1: the page says %2, the catalogue %3").arg(entry.model, entry.usbId, usbId(vid, pid))));
            QCOMPARE(modelOfId(vid, pid), entry.model);
            const QString announced = QStringLiteral("recording:0x%1:0x%2:").arg(entry.usbId.section(':', 0, 0),
                                                                                  entry.usbId.section(':', 1, 1));
            QVERIFY2(entry.startLine.contains(announced, Qt::CaseInsensitive) && entry.startLine.contains(",everymodel")
                         && entry.startLine.contains(",out="),
                     qPrintable(entry.name + ": " + entry.startLine));
        }
    }

    void keyCodesReachTheirKeys_data() { familyRows(); }
    // Each code of a key codes block reaches the key the view shows at that place.
    void keyCodesReachTheirKeys()
    {
        QFETCH(int, row);
        const ModelsPage::Family &entry = m_families.at(row);
        if (entry.keyCodes.isEmpty())
            QSKIP("no key codes block");
        const int columns = entry.keyCodes.first().size();
        bool same = true;
        for (int line = 0; line < entry.keyCodes.size(); ++line) {
            for (int column = 0; column < entry.keyCodes.at(line).size(); ++column) {
                const int code = entry.keyCodes.at(line).at(column);
                same = same && keyOf(entry.model, code) == expectedKey(entry.model, line * columns + column);
            }
        }
        QVERIFY2(same, qPrintable(QString("%1: the view's keys have the codes\n%2")
                                      .arg(entry.model, expectedCodes(entry.model, entry.keyCodes.size(), columns))));
    }

    void reportLinesDoWhatTheyAre_data() { familyRows(); }
    // Each report line does what its row says.
    void reportLinesDoWhatTheyAre()
    {
        QFETCH(int, row);
        const ModelsPage::Family &entry = m_families.at(row);
        QStringList failures;
        for (const ModelsPage::ReportLine &report : entry.reports) {
            const QString mismatch = reportMismatch(entry.model, report);
            if (!mismatch.isEmpty())
                failures << QString("`%1`: %2").arg(QString::fromUtf8(report.lines.first()), mismatch);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }

private:
    void familyRows()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < m_families.size(); ++row)
            QTest::newRow(qPrintable(m_families.at(row).name)) << row;
    }
};

ORVANE_TEST_MAIN(TestModelsDoc)
#include "tst_modelsdoc.moc"
