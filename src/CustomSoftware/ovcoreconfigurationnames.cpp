#include "ovcoreconfiguration.h"

#include "devicedatasheet.h"
#include "editionmodeltables.h"

#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSize>

namespace {
struct EditionDependentName
{
    QString modelId;
    QStringList candidates;
    QString defaultName;
};

// Models whose name is the first candidate the edition accepts, else the default.
const QList<EditionDependentName> &editionDependentNames()
{
    static const QList<EditionDependentName> rows = {
        {QStringLiteral("Orvane[Tavrik]"),
         {QStringLiteral("Tolmund Dock"), QStringLiteral("Yorvask"), QStringLiteral("Dusterel"),
          QStringLiteral("Brimwell Pro"), QStringLiteral("Quorland Dramvel-550")},
         QStringLiteral("Orvane Tavrik")},
        {QStringLiteral("Tiburno-Ebbrath01"),
         {QStringLiteral("Harbeck"), QStringLiteral("Ruvessa001"), QStringLiteral("Velloric™ Omvrek")},
         QStringLiteral("Tiburno-Ebbrath01")},
        {QStringLiteral("Tiburno-Ebbrath03A"), {QStringLiteral("Tiburno-Ruvessa001")}, QStringLiteral("Gimbrost")},
        // The HEMBRAST edition's own device.
        {QStringLiteral("Orvane[TavrikSV3]"), {QStringLiteral("Ketterin HEMBRAST")},
         QStringLiteral("Orvane[TavrikSV3]")},
    };
    return rows;
}

// The edition-dependent name of the model; false when the model has none.
bool editionDependentName(const QString &modelId, QString *name)
{
    for (const EditionDependentName &row : editionDependentNames()) {
        if (row.modelId != modelId)
            continue;
        for (const QString &candidate : row.candidates) {
            if (OVCoreConfiguration::isSupportThisDevice(candidate)) {
                *name = candidate;
                return true;
            }
        }
        *name = row.defaultName;
        return true;
    }
    return false;
}

const QHash<QString, QString> &displayNameTable()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("Orvane[TavrikV2]"), QStringLiteral("Orvane Tavrik ")},
        {QStringLiteral("TavrikV25"), QStringLiteral(" Orvane Tavrik ")},
        {QStringLiteral("TavrikV3"), QStringLiteral("TavrikV3")},
        {QStringLiteral("YabbetV25"), QStringLiteral("Dramvel-552")},
        {QStringLiteral("Qeltra-Luntra"), QStringLiteral("Luntra")},
        {QStringLiteral("Qeltra-Luntra "), QStringLiteral("Luntra ")},
        {QStringLiteral("Noltic"), QStringLiteral("Noltic")},
        {QStringLiteral("Tavrik Noltic"), QStringLiteral("Noltic")},
        {QStringLiteral("BrimwellPro"), QStringLiteral("Brimwell Pro")},
        {QStringLiteral("PlaskirSibrowPro"), QStringLiteral("Plaskir Sibrow Pro")},
        {QStringLiteral("Yestrom–Harnvel"), QStringLiteral("Yestrom-Harnvel")},
    };
    return table;
}

// Display name to model; rows are inserted in order, a later equal name replacing an earlier one.
const QHash<QString, QString> &reverseNameTable()
{
    static const QHash<QString, QString> table = [] {
        const QList<QPair<QString, QString>> rows = {
            {QStringLiteral("Tolmund Dock"), QStringLiteral("Orvane[Tavrik]")},
            {QStringLiteral("Yorvask"), QStringLiteral("Orvane[Tavrik]")},
            {QStringLiteral("Dusterel"), QStringLiteral("Orvane[Tavrik]")},
            {QStringLiteral("Quorland Dramvel-550"), QStringLiteral("Orvane[Tavrik]")},
            {QStringLiteral("Orvane Tavrik"), QStringLiteral("Orvane[Tavrik]")},
            {QStringLiteral("Harbeck"), QStringLiteral("Tiburno-Ebbrath01")},
            {QStringLiteral("Ruvessa001"), QStringLiteral("Tiburno-Ebbrath01")},
            {QStringLiteral("Velloric™ Omvrek"), QStringLiteral("Tiburno-Ebbrath01")},
            {QStringLiteral("Tiburno-Ebbrath01"), QStringLiteral("Tiburno-Ebbrath01")},
            {QStringLiteral("Tiburno-Ruvessa001"), QStringLiteral("Tiburno-Ebbrath03A")},
            {QStringLiteral("Gimbrost"), QStringLiteral("Tiburno-Ebbrath03A")},
            {QStringLiteral("Ketterin HEMBRAST"), QStringLiteral("Orvane[TavrikSV3]")},
            {QStringLiteral("Orvane[TavrikSV3]"), QStringLiteral("Orvane[TavrikSV3]")},
            {QStringLiteral("Orvane Tavrik "), QStringLiteral("Orvane[TavrikV2]")},
            {QStringLiteral(" Orvane Tavrik "), QStringLiteral("TavrikV25")},
            {QStringLiteral("TavrikV3"), QStringLiteral("TavrikV3")},
            {QStringLiteral("Dramvel-552"), QStringLiteral("YabbetV25")},
            {QStringLiteral("Luntra"), QStringLiteral("Qeltra-Luntra")},
            {QStringLiteral("Luntra "), QStringLiteral("Qeltra-Luntra ")},
            {QStringLiteral("Noltic"), QStringLiteral("Tavrik Noltic")},
            {QStringLiteral("Brimwell Pro"), QStringLiteral("BrimwellPro")},
            {QStringLiteral("Plaskir Sibrow Pro"), QStringLiteral("PlaskirSibrowPro")},
            {QStringLiteral("SibrowPRO"), QStringLiteral("PlaskirSibrowPro")},
            {QStringLiteral("PLENVAR"), QStringLiteral("PLENVARDevice")},
            {QStringLiteral("Yestrom-Harnvel"), QStringLiteral("Yestrom–Harnvel")},
            {QStringLiteral("VirtualOrvane"), QStringLiteral("VirtualOrvane")},
        };
        QHash<QString, QString> hash;
        for (const auto &row : rows)
            hash.insert(row.first, row.second);
        return hash;
    }();
    return table;
}

// Model to the name the firmware information lists it under, first equal row wins.
const QList<QPair<QString, QString>> &updateToolNameTable()
{
    static const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Orvane[TavrikS]"), QStringLiteral("USB_TavrikS")},
        {QStringLiteral("SibrowProUS"), QStringLiteral("SibrowPro")},
        {QStringLiteral("SibrowPro"), QStringLiteral("SibrowProZH")},
        {QStringLiteral("Qeltra-YabbetE"), QStringLiteral("Qeltra-Yabbet E")},
        {QStringLiteral("Qeltra-Luntra "), QStringLiteral("Qeltra-LuntraV25")},
        {QStringLiteral("Qeltra-Zorpin"), QStringLiteral("MorlendTavrikZorpin")},
        {QStringLiteral("Orvane[TavrikSV3]"), QStringLiteral("TavrikSV3")},
    };
    return rows;
}

struct DeviceDescription
{
    QString name; // empty for an edition-dependent name
    int columns;
    int rows;
};

const QHash<QString, DeviceDescription> &descriptionTable()
{
    static const QHash<QString, DeviceDescription> table = {
        {QStringLiteral("Orvane[Tavrik]"), {QString(), 5, 3}},
        {QStringLiteral("Orvane[TavrikSV3]"), {QString(), 6, 3}},
        {QStringLiteral("TavrikV3"), {QStringLiteral("Ketterin HEMBRAST"), 5, 3}},
        {QStringLiteral("YabbetV25"), {QStringLiteral("YabbetV25"), 5, 3}},
        {QStringLiteral("Qeltra-Luntra"), {QStringLiteral("Luntra"), 4, 3}},
        {QStringLiteral("Qeltra-Luntra "), {QStringLiteral("Luntra "), 4, 3}},
        {QStringLiteral("Teskar"), {QStringLiteral("Teskar"), 8, 4}},
        {QStringLiteral("TeskarMini"), {QStringLiteral("Mini"), 3, 2}},
        {QStringLiteral("Qeltra-Gorvat"), {QStringLiteral("Gorvat"), 3, 5}},
        {QStringLiteral("Hulmet"), {QStringLiteral("Hulmet"), 2, 2}},
        {QStringLiteral("Tovrin75"), {QStringLiteral("Tovrin 75"), 0, 0}},
    };
    return table;
}

// One test of the grid size chain: a model identifier, or a hardware family when the identifier is empty.
struct GridTest
{
    QString modelId;
    int family;
    int columns;
    int rows;
};

const QList<GridTest> &gridSizeChain()
{
    static const QList<GridTest> chain = {
        {QStringLiteral("Orvane[Tavrik]"), 0, 5, 3},
        {QString(), 10, 5, 3},
        {QStringLiteral("TavrikV3"), 0, 5, 3},
        {QStringLiteral("YabbetV25"), 0, 5, 3},
        {QString(), 2, 6, 3},
        {QStringLiteral("Qeltra-Luntra"), 0, 4, 3},
        {QStringLiteral("Qeltra-Luntra "), 0, 4, 3},
        {QStringLiteral("TeskarMini"), 0, 3, 2},
        {QString(), 13, 4, 3},
        {QStringLiteral("Qeltra-Gorvat"), 0, 3, 6},
    };
    return chain;
}
}

namespace {
bool isCatalogueModel(const QString &modelId)
{
    return DeviceDatasheet::getOriginType(modelId) != 0;
}

// A model the catalogue knows, by its family or its USB identifiers.
bool isKnownModel(const QString &modelId)
{
    return isCatalogueModel(modelId) || DeviceDatasheet::getDeviceVpidByUUID(modelId).first != 0;
}

// The size the grid size chain gives; invalid when no test matches.
QSize chainSize(const QString &modelId)
{
    for (const GridTest &test : gridSizeChain()) {
        const bool matches = test.modelId.isEmpty() ? DeviceDatasheet::getOriginType(modelId) == test.family
                                                    : test.modelId == modelId;
        if (matches)
            return QSize(test.columns, test.rows);
    }
    return QSize(-1, -1);
}

// The grid of a catalogue model that has no row of its own: the chain's size for its family, else
// its key layout's grid (invalid for a layout without a fixed grid).
QSize catalogueGrid(const QString &modelId)
{
    const QSize chained = chainSize(modelId);
    return chained.isValid() ? chained : DeviceDatasheet::getKeyGrid(modelId);
}
}

QString OVCoreConfiguration::getDeviceInfoName(const QString &modelId)
{
    const QString name = getListedDeviceInfoName(modelId);
    // A model the catalogue knows is never shown without a name.
    return name.isEmpty() && isKnownModel(modelId) ? modelId : name;
}

QString OVCoreConfiguration::getListedDeviceInfoName(const QString &modelId)
{
    QString name;
    if (editionDependentName(modelId, &name))
        return name;
    return displayNameTable().value(modelId);
}

QString OVCoreConfiguration::getDeviceByDeviceInfoName(const QString &name)
{
    const QString model = reverseNameTable().value(name);
    // A catalogue model shown under its own identifier (getDeviceInfoName) is found by it.
    if (model.isEmpty() && isKnownModel(name) && getListedDeviceInfoName(name).isEmpty())
        return name;
    return model;
}

QString OVCoreConfiguration::extractName(const QString &name)
{
    static const QRegularExpression suffix(QStringLiteral("^(.*)_[A-Za-z0-9]{4}$"));
    const QRegularExpressionMatch match = suffix.match(name);
    return match.hasMatch() ? match.captured(1) : name;
}

QString OVCoreConfiguration::getDeviceByBaseName(const QString &baseName, const QString &serialNumber)
{
    if (serialNumber.isEmpty())
        return getDeviceByDeviceInfoName(baseName);
    const QString suffix = QLatin1Char('_') + serialNumber.right(4);
    if (baseName.endsWith(suffix))
        return getDeviceByDeviceInfoName(baseName.chopped(suffix.size()));
    return getDeviceByDeviceInfoName(extractName(baseName));
}

QString OVCoreConfiguration::GetDevNameFromUpdateTool(const QString &modelId)
{
    QString name = getListedDeviceInfoName(modelId);
    for (const auto &row : updateToolNameTable()) {
        if (row.first == modelId) {
            name = row.second;
            break;
        }
    }
    // A catalogue model the name tables leave out goes by the catalogue's update-tool name.
    return name.isEmpty() ? DeviceDatasheet::GetDevNameFromUpdateTool(modelId) : name;
}

QJsonObject OVCoreConfiguration::getDeviceInfo(const QString &modelId)
{
    const auto found = descriptionTable().constFind(modelId);
    if (found == descriptionTable().constEnd()) {
        if (!isCatalogueModel(modelId))
            return {};
        const QSize grid = catalogueGrid(modelId);
        return {{"name", getDeviceInfoName(modelId)},
                {"size", QJsonObject{{"columns", grid.width()}, {"rows", grid.height()}}},
                {"type", 0}};
    }
    QString name = found->name;
    if (name.isEmpty())
        editionDependentName(modelId, &name);
    return {{"name", name},
            {"size", QJsonObject{{"columns", found->columns}, {"rows", found->rows}}},
            {"type", 0}};
}

QSize OVCoreConfiguration::getDeviceInfoSize(const QString &modelId)
{
    const QSize chained = chainSize(modelId);
    if (chained.isValid() || !isCatalogueModel(modelId))
        return chained;
    // A catalogue model is described by its own row where it has one; a row without a grid (a
    // keyboard) stays without one.
    const auto found = descriptionTable().constFind(modelId);
    if (found == descriptionTable().constEnd())
        return catalogueGrid(modelId);
    return found->columns > 0 && found->rows > 0 ? QSize(found->columns, found->rows) : QSize(-1, -1);
}

QList<QPair<QString, QStringList>> editionModelTables()
{
    QStringList editionDependent;
    for (const EditionDependentName &row : editionDependentNames())
        editionDependent.append(row.modelId);
    QStringList updateTool;
    for (const auto &row : updateToolNameTable())
        updateTool.append(row.first);
    QStringList chain;
    for (const GridTest &test : gridSizeChain()) {
        if (!test.modelId.isEmpty())
            chain.append(test.modelId);
    }
    return {{QStringLiteral("edition-dependent names"), editionDependent},
            {QStringLiteral("display names"), displayNameTable().keys()},
            {QStringLiteral("reverse names"), reverseNameTable().values()},
            {QStringLiteral("edition update-tool names"), updateTool},
            {QStringLiteral("device descriptions"), descriptionTable().keys()},
            {QStringLiteral("grid size chain"), chain}};
}
