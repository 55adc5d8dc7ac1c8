/*
 * Padding appends at the end, so filled slots keep their index; an index outside the padded array
 * changes nothing.
 */
#include "triggeritems.h"

namespace TriggerItems {
QJsonArray padded(QJsonArray items)
{
    while (items.size() < slotCount)
        items.append(QJsonObject());
    return items;
}

QJsonArray withItem(const QJsonArray &items, int index, const QJsonObject &item)
{
    QJsonArray result = padded(items);
    if (index >= 0 && index < result.size())
        result.replace(index, item);
    return result;
}
}
