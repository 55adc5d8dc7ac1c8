#pragma once

#include <QJsonArray>
#include <QJsonObject>

// An action trigger's items: always three, an empty object for an empty slot.
namespace TriggerItems {
constexpr int slotCount = 3;

// The items padded with empty objects to three; a longer array keeps its extra elements.
QJsonArray padded(QJsonArray items);
// The items with element index replaced by item, padded first.
QJsonArray withItem(const QJsonArray &items, int index, const QJsonObject &item);
}
