#include "manifestscan.h"

#include "manifestfile.h"
#include "usedactionids.h"

#include <simdjson.h>

#include <cfloat>
#include <cmath>
#include <string_view>

namespace {
using simdjson::SUCCESS;
using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::key_value_pair;
using simdjson::dom::object;

// Well below the nesting Qt's reader refuses, so a document near that limit is left to Qt.
constexpr size_t depthLimit = 256;

// Qt's reader refuses a number that rounds to zero or past the largest double; numbers near those
// edges are left to it (integers past 64 bits the parse refuses already).
bool numbersQtTakes(element value)
{
    double number = 0;
    array items;
    object members;
    if (value.type() == simdjson::dom::element_type::DOUBLE && value.get(number) == SUCCESS)
        return std::fabs(number) >= DBL_MIN && std::fabs(number) < DBL_MAX;
    if (value.get(items) == SUCCESS) {
        for (element item : items) {
            if (!numbersQtTakes(item))
                return false;
        }
    } else if (value.get(members) == SUCCESS) {
        for (key_value_pair member : members) {
            if (!numbersQtTakes(member.value))
                return false;
        }
    }
    return true;
}

bool isOlderTitleKey(std::string_view key)
{
    for (const QLatin1String &older : ManifestFile::olderTitleKeys) {
        if (key == std::string_view(older.data(), size_t(older.size())))
            return true;
    }
    return false;
}

// Every "States" member of every record is looked at, duplicates included, so a key Qt keeps is seen.
// The identifiers are taken from every record and, for the types with items, from every item; a
// duplicate key only adds a print.
bool holdsOlderTitleKeys(object actions, QList<quint64> *prints)
{
    for (key_value_pair record : actions) {
        object fields;
        if (record.value.get(fields) != SUCCESS)
            continue;
        bool withItems = false;
        bool hasItems = false;
        array items;
        for (key_value_pair field : fields) {
            std::string_view text;
            if (prints && field.key == "ActionID" && field.value.get(text) == SUCCESS && !text.empty())
                prints->append(UsedActionIds::print(text));
            else if (prints && field.key == "UUID" && field.value.get(text) == SUCCESS)
                withItems = withItems || UsedActionIds::holdsItems(text);
            else if (prints && field.key == "Actions")
                hasItems = field.value.get(items) == SUCCESS;
            array states;
            if (field.key != "States" || field.value.get(states) != SUCCESS)
                continue;
            for (element state : states) {
                object keys;
                if (state.get(keys) != SUCCESS)
                    continue;
                for (key_value_pair key : keys) {
                    if (isOlderTitleKey(key.key))
                        return true;
                }
            }
        }
        if (!withItems || !hasItems)
            continue;
        for (element item : items) {
            object itemFields;
            if (item.get(itemFields) != SUCCESS)
                continue;
            for (key_value_pair itemField : itemFields) {
                std::string_view id;
                if (itemField.key == "ActionID" && itemField.value.get(id) == SUCCESS && !id.empty())
                    prints->append(UsedActionIds::print(id));
            }
        }
    }
    return false;
}

struct ThreadParser
{
    ThreadParser() { usable = parser.allocate(0, depthLimit) == SUCCESS; }
    simdjson::dom::parser parser;
    bool usable = false;
};
}

namespace ManifestScan {

bool isReadyToUse(const QByteArray &bytes, QList<quint64> *prints)
{
    thread_local ThreadParser scanner;
    element root;
    // Strict JSON with valid UTF-8: a byte-order mark, raw control characters, lone surrogates and the
    // other forms only Qt accepts are refused here and read by Qt.
    if (!scanner.usable || scanner.parser.parse(bytes.constData(), size_t(bytes.size())).get(root) != SUCCESS)
        return false;
    object members;
    if (root.get(members) != SUCCESS || !numbersQtTakes(root))
        return false;
    // Qt keeps the last of duplicate keys; a manifest naming "Actions" twice is left to it.
    object actions;
    int actionMembers = 0;
    for (key_value_pair member : members) {
        if (member.key != "Actions")
            continue;
        ++actionMembers;
        if (member.value.get(actions) != SUCCESS)
            return false;
    }
    if (actionMembers != 1)
        return false;
    if (prints)
        prints->clear();
    return !holdsOlderTitleKeys(actions, prints);
}
}
