#include "keypadskinslots.h"

#include <QHash>

namespace {
struct Row
{
    const char *model;
    const char *slotGroup;     // group of the slot keys "<group>/diyStyle_%1"
    const char *askNoMoreGroup; // group of "<group>/checkbox"
};

const Row rows[] = {
    {"Qeltra-Gorvat", "Gorvat", "Gorvat"},
    {"Tavrik Noltic", "Noltic", "Noltic"},
    {"Dramvel-553", "Dramvel553Gorvat", "Dramvel553Gorvat"},
    {"HalbrennS1", "HalbrennS1", "HalbrennS1"},
    {"kelvornGorvat", "kelvornGorvat", "kelvornGorvat"},
    {"Qeltra-GorvatE", "GorvatE", "GorvatE"},
    {"NIMBREL_TM_CPGorvat", "NIMBREL_TM_CPGorvat", "NIMBREL_TM_CPGorvat"},
    {"kelvornGorvatR", "kelvornGorvatR", "kelvornGorvatR"},
    {"kelvornGorvatE", "kelvornGorvatE", "kelvornGorvatE"},
    {"ZorbelNEO", "ZorbelNEO", "ZorbelNEO"},
    {"Brennic2", "Brennic2", "Brennic2"},
    {"OV16GorvatV25", "OV16", "OV16"},
    {"Vandrel", "Vandrel", "Vandrel"},
    {"PlaskirGorvat", "PlaskirGorvat", "Plaskir"},
};

const Row *rowOf(const QString &model)
{
    static const QHash<QString, const Row *> byModel = [] {
        QHash<QString, const Row *> hash;
        for (const Row &row : rows)
            hash.insert(QString::fromUtf8(row.model), &row);
        return hash;
    }();
    return byModel.value(model, nullptr);
}
}

bool KeypadSkinSlots::isKeypadSkinModel(const QString &model)
{
    return rowOf(model) != nullptr;
}

QStringList KeypadSkinSlots::models()
{
    QStringList all;
    for (const Row &row : rows)
        all.append(QString::fromUtf8(row.model));
    return all;
}

QString KeypadSkinSlots::slotKey(const QString &model, int slot)
{
    const Row *row = rowOf(model);
    return row ? QString::fromUtf8(row->slotGroup) + QStringLiteral("/diyStyle_%1").arg(slot) : QString();
}

QString KeypadSkinSlots::askNoMoreKey(const QString &model)
{
    const Row *row = rowOf(model);
    return row ? QString::fromUtf8(row->askNoMoreGroup) + QStringLiteral("/checkbox") : QString();
}

QString KeypadSkinSlots::defaultSlotName(int slot)
{
    return QStringLiteral("Style_%1").arg(slot + 1);
}
