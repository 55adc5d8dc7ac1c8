#include "devicedatasheet.h"
#include "devicepicturefamily.h"
#include "devicewidgetmakers.h"
#include "firmwareflag.h"
#include "keyrouting.h"
#include "modelscontrols.h"
#include "modelspage.h"
#include "ovcoreconfiguration.h"
#include "ovdevicedisplaywidget.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace KeyRouting;
using ModelsControls::Control;
using ModelsPage::ControlKind;

// docs/models.md against the catalogue, the key routes and the views: every family the views draw
// has a row and a section, the model and the USB id it gives are the catalogue's, its key grid is the
// one the view draws, and every key code and report line it gives reaches the control it names, at
// the place the view draws it, or has the effect it names. tests/road/tst_modelswalk.cpp plays the
// same lines on the real program.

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

// The route of a report from the model with the firmware text it reports (empty: an old one).
Dispatch dispatched(const QString &model, int code, int state, const QString &firmware = QString())
{
    Report report;
    report.model = model;
    report.family = DeviceDatasheet::getOriginType(model);
    report.code = code;
    report.state = state;
    report.vizezoNewFirmware = isNewVizezoFirmware(firmware);
    return dispatch(report);
}

// Whether a report of the code reaches the control's key object.
bool reaches(const QString &model, const Dispatch &out, const Control &control)
{
    if (out.effect != Effect::None)
        return false;
    switch (out.lookup) {
    case Lookup::Mapped:
    case Lookup::Direct:
        return out.protocol == Protocol::PlondaButton ? out.index == control.index : out.location == control.location;
    case Lookup::Index:
        return out.location == control.index;
    case Lookup::Grid:
        return DeviceDatasheet::getLocationByCoordinates(model, out.column, out.row) == control.location;
    default:
        return false;
    }
}

// The knob of the route whose key is the control, null when none is.
const Knob *knobOf(const QString &model, Route route, const Control &control)
{
    for (const Knob &knob : knobs(route)) {
        const int location = knob.location >= 0 ? knob.location
                                                 : DeviceDatasheet::getLocationByCoordinates(model, knob.column, knob.row);
        if (location == control.location)
            return &knob;
    }
    return nullptr;
}

// The key grid of the view: its keys row by row.
QList<QList<Control>> gridRows(const QList<Control> &controls)
{
    QMap<int, QList<Control>> rows;
    for (const Control &control : controls) {
        if (control.kind == ControlKind::Key)
            rows[control.row].append(control);
    }
    return rows.values();
}

// The codes that reach the view's keys, as a key codes block, to be printed when the page has others.
QString codesOfTheView(const QString &model, const QList<Control> &controls)
{
    QString text;
    for (const QList<Control> &row : gridRows(controls)) {
        text += "    ";
        for (const Control &key : row) {
            int code = 1;
            while (code < 256 && !reaches(model, dispatched(model, code, 1), key))
                ++code;
            text += (code < 256 ? QString::number(code) : QStringLiteral("?")).rightJustified(3);
        }
        text += '\n';
    }
    return text;
}

// Why the row's first line does not do what the row says; empty when it does.
QString rowMismatch(const QString &model, const QList<Control> &controls, const ModelsPage::ReportLine &row,
                    const QString &firmware)
{
    const ModelsPage::Claim &claim = row.claim;
    const QList<QByteArray> words = row.lines.first().split(' ');
    if (claim.effect == ModelsPage::Effect::Unknown)
        return QStringLiteral("the page's words are not understood");
    if (words.first() == "read")
        return claim.effect == ModelsPage::Effect::Answer ? QString() : QStringLiteral("a raw report names a control");
    if (words.size() != 2)
        return QStringLiteral("not a CODE STATE line");
    const int code = words.at(0).toInt(nullptr, 0);
    const int state = words.at(1).toInt(nullptr, 0);
    const Dispatch out = dispatched(model, code, state, firmware);
    const auto effectIs = [&](std::initializer_list<Effect> effects) {
        return std::find(effects.begin(), effects.end(), out.effect) != effects.end()
                   ? QString()
                   : QStringLiteral("effect %1").arg(int(out.effect));
    };
    const auto valueIs = [&](Effect effect) {
        return out.effect == effect && out.value == claim.value ? QString()
                                                                 : QStringLiteral("effect %1 value %2").arg(int(out.effect)).arg(out.value);
    };
    switch (claim.effect) {
    case ModelsPage::Effect::Control: {
        const Control *control = ModelsControls::find(controls, claim.control, claim.number);
        if (!control)
            return QStringLiteral("the view has no %1 %2").arg(ModelsPage::nameOf(claim.control)).arg(claim.number);
        if (claim.control != ControlKind::Knob || out.protocol == Protocol::SingleReport)
            return reaches(model, out, *control) ? QString()
                                                 : QStringLiteral("reaches location %1 (lookup %2)").arg(out.location).arg(int(out.lookup));
        const Knob *knob = knobOf(model, out.route, *control);
        if (!knob)
            return QStringLiteral("no knob of the route is at location %1").arg(control->location);
        const int wanted = claim.event == QLatin1String("turned left")    ? knob->counterClockwise
                           : claim.event == QLatin1String("turned right") ? knob->clockwise
                           : claim.event == QLatin1String("touched")      ? knob->touch
                                                                         : knob->press;
        return wanted == code ? QString() : QStringLiteral("that knob's code is 0x%1").arg(wanted, 0, 16);
    }
    case ModelsPage::Effect::PreviousScene:
        return effectIs({Effect::PreviousProfile});
    case ModelsPage::Effect::DefaultScene:
        return effectIs({Effect::DefaultProfile});
    case ModelsPage::Effect::NextScene:
        return effectIs({Effect::NextProfile});
    case ModelsPage::Effect::PreviousPage:
        return effectIs({Effect::PreviousPage, Effect::KeyPreviousPage});
    case ModelsPage::Effect::FirstPage:
        return effectIs({Effect::FirstPage});
    case ModelsPage::Effect::NextPage:
        return effectIs({Effect::NextPage, Effect::KeyNextPage});
    case ModelsPage::Effect::StripMode:
        return effectIs({Effect::ToggleTouchBarMode});
    case ModelsPage::Effect::Status:
        return valueIs(Effect::DeviceStatus);
    case ModelsPage::Effect::DisplayMode:
        return out.effect == Effect::DisplayMode && code == claim.value ? QString() : QStringLiteral("effect %1").arg(int(out.effect));
    case ModelsPage::Effect::Mode:
        return valueIs(Effect::ChangeMode);
    case ModelsPage::Effect::KeyboardArea:
        return valueIs(Effect::KeyboardArea);
    default:
        return QStringLiteral("a device's answer is a raw report");
    }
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

    // Every family the views draw has one row, under its name, with a model of that family, and the
    // number of keys and the grid it gives are the ones the view draws.
    void everyFamilyHasItsRow()
    {
        static const QRegularExpression keyWords(QStringLiteral("(\\d+) (?:magnetic )?(?:keys|key screens)"));
        static const QRegularExpression gridWords(QStringLiteral("(\\d+) × (\\d+)"));
        for (const auto &[name, family] : familyNames) {
            int rows = 0;
            for (const ModelsPage::Family &entry : std::as_const(m_families)) {
                if (entry.name != name)
                    continue;
                ++rows;
                QVERIFY2(DevicePictureFamily::of(entry.model, entry.model) == family,
                         qPrintable(entry.model + " is not of the family " + name));
                const QList<Control> controls = ModelsControls::of(entry.model);
                const QList<QList<Control>> grid = gridRows(controls);
                qsizetype keys = 0;
                for (const QList<Control> &row : grid)
                    keys += row.size();
                const QRegularExpressionMatch count = keyWords.match(entry.has);
                QVERIFY2(!count.hasMatch() || count.captured(1).toInt() == keys,
                         qPrintable(QString("%1: the page says \"%2\", the view draws %3 keys").arg(name, entry.has).arg(keys)));
                const QRegularExpressionMatch shape = gridWords.match(entry.has);
                if (shape.hasMatch()) {
                    const bool same = grid.size() == shape.captured(2).toInt()
                                      && std::all_of(grid.cbegin(), grid.cend(), [&](const QList<Control> &row) {
                                             return row.size() == shape.captured(1).toInt();
                                         });
                    QVERIFY2(same, qPrintable(QString("%1: the page says \"%2\", the view draws %3 rows of %4")
                                                  .arg(name, entry.has)
                                                  .arg(grid.size())
                                                  .arg(grid.value(0).size())));
                }
            }
            QVERIFY2(rows == 1, qPrintable(QString("%1 rows for %2").arg(rows).arg(name)));
        }
        QCOMPARE(m_families.size(), familyNames.size());
    }

    // The USB id of each row, and of each other model a section names, is the one the catalogue reads
    // as the model, and the start line announces it; a row without one has a model no id of its own
    // reaches.
    void usbIdsAreTheCatalogues()
    {
        for (const ModelsPage::Family &entry : std::as_const(m_families)) {
            QList<ModelsPage::OtherModel> models{{entry.model, entry.usbId, entry.startLine}};
            models += entry.others;
            for (const ModelsPage::OtherModel &model : std::as_const(models)) {
                const auto [vid, pid] = DeviceDatasheet::getDeviceVpidByUUID(model.model);
                if (model.usbId.isEmpty()) {
                    QVERIFY2(vid > 0xffff || pid > 0xffff || vid == 0 || modelOfId(vid, pid) != model.model,
                             qPrintable(model.model + " has the id " + usbId(vid, pid)));
                    continue;
                }
                QVERIFY2(model.usbId == usbId(vid, pid),
                         qPrintable(QString("%1: the page says %2, the catalogue %3").arg(model.model, model.usbId, usbId(vid, pid))));
                QCOMPARE(modelOfId(vid, pid), model.model);
                QVERIFY2(DevicePictureFamily::of(model.model, model.model) == DevicePictureFamily::of(entry.model, entry.model),
                         qPrintable(model.model + " is not of the family " + entry.name));
                const QString announced =
                    QStringLiteral("recording:0x%1:0x%2:").arg(model.usbId.section(':', 0, 0), model.usbId.section(':', 1, 1));
                QVERIFY2(model.startLine.contains(announced, Qt::CaseInsensitive) && model.startLine.contains(",everymodel")
                             && model.startLine.contains(",script=$try/reports") && model.startLine.contains(",out=$try/"),
                         qPrintable(entry.name + ": " + model.startLine));
            }
        }
    }

    void keyCodesReachTheirKeys_data() { familyRows(); }
    // Each code of a key codes block reaches the key the view draws at that place, with each firmware
    // the section gives too.
    void keyCodesReachTheirKeys()
    {
        QFETCH(int, row);
        const ModelsPage::Family &entry = m_families.at(row);
        if (entry.keyCodes.isEmpty())
            QSKIP("no key codes block");
        const QList<Control> controls = ModelsControls::of(entry.model);
        const QList<QList<Control>> grid = gridRows(controls);
        QStringList firmwares{QString()};
        for (const ModelsPage::Firmware &firmware : entry.firmwares)
            firmwares << firmware.text;
        for (const QString &firmware : std::as_const(firmwares)) {
            bool same = grid.size() == entry.keyCodes.size();
            for (qsizetype line = 0; same && line < grid.size(); ++line) {
                same = grid.at(line).size() == entry.keyCodes.at(line).size();
                for (qsizetype column = 0; same && column < grid.at(line).size(); ++column)
                    same = reaches(entry.model, dispatched(entry.model, entry.keyCodes.at(line).at(column), 1, firmware),
                                   grid.at(line).at(column));
            }
            QVERIFY2(same, qPrintable(QString("%1 %2: the view's keys have the codes\n%3")
                                          .arg(entry.model, firmware, codesOfTheView(entry.model, controls))));
        }
    }

    void reportLinesDoWhatTheyAre_data() { familyRows(); }
    // Each report line does what its row says, a firmware's rows with that firmware.
    void reportLinesDoWhatTheyAre()
    {
        QFETCH(int, row);
        const ModelsPage::Family &entry = m_families.at(row);
        const QList<Control> controls = ModelsControls::of(entry.model);
        QList<ModelsPage::Firmware> roads{{QString(), entry.startLine, entry.reports}};
        roads += entry.firmwares;
        QStringList failures;
        for (const ModelsPage::Firmware &road : std::as_const(roads)) {
            for (const ModelsPage::ReportLine &report : road.reports) {
                const QString mismatch = rowMismatch(entry.model, controls, report, road.text);
                if (!mismatch.isEmpty())
                    failures << QString("%1`%2` (%3): %4")
                                    .arg(road.text.isEmpty() ? QString() : road.text + ": ",
                                         QString::fromUtf8(report.lines.first()), report.does, mismatch);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }

    // A firmware's start line announces the family's model, as the family's own does.
    void firmwareStartLinesAnnounceTheModel()
    {
        int firmwares = 0;
        for (const ModelsPage::Family &entry : std::as_const(m_families)) {
            for (const ModelsPage::Firmware &firmware : entry.firmwares) {
                ++firmwares;
                const QString device = ModelsPage::backendOf(entry.startLine, QString()).section(',', 0, 0);
                QVERIFY2(firmware.startLine.contains(device + ':' + firmware.text + ','), qPrintable(firmware.startLine));
                QVERIFY2(!firmware.reports.isEmpty(), qPrintable(entry.name + " " + firmware.text + " has no rows"));
            }
        }
        QVERIFY2(firmwares > 0, "no family gives a firmware of its own");
    }

    // The page's example of a device's name is the name the program's name table gives the model of
    // its family, with the serial number's last four characters.
    void deviceNamesAreThePagesExample()
    {
        static const QRegularExpression example(QStringLiteral("a ([A-Z][\\w-]*) with serial number (\\S+) shows as \"([^\"]+)\""));
        const QRegularExpressionMatch match = example.match(pageText());
        QVERIFY2(match.hasMatch(), "the page gives no example of a device's name");
        const auto entry = std::find_if(m_families.cbegin(), m_families.cend(),
                                        [&](const ModelsPage::Family &family) { return family.name == match.captured(1); });
        QVERIFY2(entry != m_families.cend(), qPrintable(match.captured(1)));
        QCOMPARE(OVCoreConfiguration::getDeviceInfoName(entry->model) + "_" + match.captured(2).right(4), match.captured(3));
    }

    // The Sibrow keyboard's side button sizes the main window as its section says: the wide page
    // holds it at least so large, the narrow one sets it.
    void sideButtonSizesTheWindowAsThePageSays()
    {
        static const QRegularExpression sizes(
            QStringLiteral("at least (\\d+) × (\\d+), back at the narrow one it is set to (\\d+) × (\\d+)"));
        const QRegularExpressionMatch match = sizes.match(QString(pageText()).replace('\n', ' '));
        QVERIFY2(match.hasMatch(), "the Sibrow section gives no window sizes");
        const QSize wide(match.captured(1).toInt(), match.captured(2).toInt());
        const QSize narrow(match.captured(3).toInt(), match.captured(4).toInt());
        DeviceWidgetMakers::registerAll();
        RecordingFactory factory;
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        auto *view = new OVDeviceDisplayWidget(QStringLiteral("SibrowPro"), QStringLiteral("SN1"), &window);
        view->initWidget(QStringLiteral("SibrowPro"));
        window.resize(1300, 900);
        window.show();
        auto *side = view->findChild<QPushButton *>(QStringLiteral("SideButton"));
        QVERIFY(side);
        const bool startsWide = view->isKeyboardPictureWidened();
        for (int click = 0; click < 2; ++click) {
            side->click();
            QCoreApplication::processEvents();
            if (view->isKeyboardPictureWidened()) {
                QCOMPARE(window.minimumSize(), wide);
                QVERIFY(window.width() >= wide.width() && window.height() >= wide.height());
            } else {
                QCOMPARE(window.size(), narrow);
            }
        }
        QCOMPARE(view->isKeyboardPictureWidened(), startsWide);
    }

private:
    static QString pageText()
    {
        QFile page(ModelsPage::path());
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    }

    void familyRows()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < m_families.size(); ++row)
            QTest::newRow(qPrintable(m_families.at(row).name)) << row;
    }
};

ORVANE_TEST_MAIN(TestModelsDoc)
#include "tst_modelsdoc.moc"
