#include "lightstriptable.h"

#include "modeltables.h"

#include <QHash>

namespace {
struct LightStripRow
{
    bool brightness;    // takes LBLIG
    unsigned ledCount;  // LEDs of the strip; 0: not in the colour list
    bool sleepFollow;   // shows the sleep-follow option
};

struct ModelRow
{
    const char *model;
    LightStripRow row;
};

struct VpidRow
{
    unsigned vid;
    unsigned pid;
    LightStripRow row;
};

const ModelRow modelRows[] = {
    {"PlaskirPlonda", {true, 24, true}},   {"PlondaV3", {true, 24, true}},    {"Wrenfall-OV3", {true, 24, true}},
    {"PlondaV25E", {true, 24, true}},      {"Pulvern15B3", {true, 24, true}}, {"Teskar", {true, 6, true}},
    {"TeskarE", {true, 6, true}},          {"Trumvel032", {true, 6, true}},   {"Vindal32", {true, 6, true}},
    {"OskarvenVindal32", {true, 6, true}}, {"PlaskirTeskar", {true, 6, true}}, {"TeskarMini", {true, 10, false}},
    {"TeskarMiniW", {true, 10, false}},
};

// The pairs keep their own rows: the two 10-LED pairs are not on the brightness list.
const VpidRow vpidRows[] = {
    {0x5548, 0x1000, {true, 24, true}}, {0x5548, 0x1012, {true, 24, true}}, {0x6603, 0x1012, {true, 24, true}},
    {0x0400, 0x3003, {true, 24, true}}, {0x0B00, 0x3004, {true, 6, true}},  {0x1500, 0x3008, {true, 6, true}},
    {0x5548, 0x1034, {true, 6, true}},  {0x5548, 0x1028, {true, 6, true}},  {0x5548, 0x1031, {true, 6, true}},
    {0x0300, 0x3016, {true, 6, true}},  {0x5548, 0x1036, {false, 10, false}}, {0x5548, 0x1040, {false, 10, false}},
};

const LightStripRow absent = {false, 0, false};

const LightStripRow &byModel(const QString &model)
{
    static const QHash<QString, LightStripRow> rows = [] {
        QHash<QString, LightStripRow> hash;
        for (const ModelRow &row : modelRows)
            hash.insert(QString::fromLatin1(row.model), row.row);
        return hash;
    }();
    const auto it = rows.constFind(model);
    return it == rows.constEnd() ? absent : it.value();
}

const LightStripRow &byVpid(unsigned vid, unsigned pid)
{
    static const QHash<quint64, LightStripRow> rows = [] {
        QHash<quint64, LightStripRow> hash;
        for (const VpidRow &row : vpidRows)
            hash.insert(quint64(row.vid) << 32 | row.pid, row.row);
        return hash;
    }();
    const auto it = rows.constFind(quint64(vid) << 32 | pid);
    return it == rows.constEnd() ? absent : it.value();
}

unsigned countOf(const LightStripRow &row)
{
    return row.ledCount ? row.ledCount : LightStripTable::defaultLedCount;
}
}

bool LightStripTable::brightnessSupported(const QString &model) { return byModel(model).brightness; }
bool LightStripTable::brightnessSupported(unsigned vid, unsigned pid) { return byVpid(vid, pid).brightness; }
bool LightStripTable::colorSupported(const QString &model) { return byModel(model).ledCount != 0; }
bool LightStripTable::colorSupported(unsigned vid, unsigned pid) { return byVpid(vid, pid).ledCount != 0; }
unsigned LightStripTable::ledCount(const QString &model) { return countOf(byModel(model)); }
unsigned LightStripTable::ledCount(unsigned vid, unsigned pid) { return countOf(byVpid(vid, pid)); }
bool LightStripTable::sleepFollowSupported(const QString &model) { return byModel(model).sleepFollow; }
bool LightStripTable::sleepFollowSupported(unsigned vid, unsigned pid) { return byVpid(vid, pid).sleepFollow; }

ModelTables lightStripModelTables()
{
    QStringList models;
    for (const ModelRow &row : modelRows)
        models.append(QString::fromLatin1(row.model));
    return {{QStringLiteral("light strips"), models}};
}
