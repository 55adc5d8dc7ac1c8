/*
 * Turns macro data into MacroRecord and MacroHead structures, with Qt's JSON classes for JSON and
 * macro_decode for a record in any other mode. Both readers share parseObject, which reports
 * failure for text that is not one JSON object. Missing or mistyped fields of a record do not
 * fail: they become 0, an empty list or macro id 1. A head is stricter and must carry the event
 * "record".
 */
#include "macrojsonreader.h"

#include "macrocodec.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace {

QJsonObject parseObject(const char *data, int length, bool *ok)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(data, length));
    *ok = document.isObject();
    return document.object();
}

// The number in "M7" or "m7" when it is 1 to 255; 0 otherwise.
uint8_t macroIdFromText(const QString &text)
{
    if (!text.startsWith(QLatin1Char('M'), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int value = text.mid(1).toInt(&ok);
    return ok && value >= 1 && value <= 255 ? static_cast<uint8_t>(value) : 0;
}

} // namespace

int decodeMacroRecord(const char *data, int length, int mode, MacroRecord *out)
{
    if (mode != MacroModeJson)
        return macro_decode(data, length, mode, out);
    if (!data || length < 1 || !out)
        return -1;
    // Cleared before parsing, so a record that fails to parse is left zeroed and unused entries
    // stay 0.
    std::memset(out, 0, sizeof(MacroRecord));
    bool ok = false;
    const QJsonObject object = parseObject(data, length, &ok);
    if (!ok)
        return -1;

    out->macroId = macroIdFromText(object.value(QLatin1String("macroId")).toString());
    // "M0", "M300" and a missing id all end up as 1, because 0 means not set.
    if (out->macroId == 0)
        out->macroId = 1;

    const QJsonArray bindKeys = object.value(QLatin1String("bindKeys")).toArray();
    // Extra entries are dropped here, while macro_decode refuses them: of 12 bind keys the first 8
    // are kept.
    out->bindKeyCount = static_cast<uint8_t>(qMin<qsizetype>(bindKeys.size(), MACRO_MAX_BIND_KEYS));
    for (int i = 0; i < out->bindKeyCount; ++i)
        out->bindKeys[i] = static_cast<uint8_t>(qMax(0, bindKeys.at(i).toInt()));

    const QJsonArray actions = object.value(QLatin1String("actions")).toArray();
    out->actionCount = static_cast<uint16_t>(qMin<qsizetype>(actions.size(), MACRO_MAX_ACTIONS));
    for (int i = 0; i < out->actionCount; ++i) {
        const QJsonObject action = actions.at(i).toObject();
        MacroAction &target = out->actions[i];
        target.keyCode = static_cast<uint16_t>(qMax(0, action.value(QLatin1String("keyCode")).toInt()));
        target.isKeyDown = action.value(QLatin1String("isKeyDown")).toBool() ? 1 : 0;
        // Read as 64 bits because the field holds more than an int: 3000000000 is kept, a negative
        // interval becomes 0.
        target.timeInterval = static_cast<uint32_t>(
            qMax<qint64>(0, action.value(QLatin1String("timeInterval")).toInteger()));
    }
    return 0;
}

int decodeMacroHead(const char *data, int length, MacroHead *out)
{
    if (!data || length < 1 || !out)
        return -1;
    bool ok = false;
    const QJsonObject object = parseObject(data, length, &ok);
    if (!ok || object.value(QLatin1String("event")).toString() != QLatin1String("record"))
        return -1;
    out->size = qMax(0, object.value(QLatin1String("size")).toInt());
    out->event = 1;
    return 0;
}
