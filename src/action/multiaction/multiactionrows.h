#pragma once

#include <QJsonObject>
#include <QString>

struct ActionData;
struct PluginData;

// The three texts of one item row: the picture, the upper line (category and name) and the lower
// line (the item's title).
struct MultiActionRowText
{
    QString iconPath;
    QString heading;
    QString title;

    // A stored item as the list shows it on loading; an item whose plugin is not there for the
    // device model shows the question mark and "Custom".
    static MultiActionRowText forStoredItem(const QJsonObject &item, const QString &model);
    // An action being added from its plugin record; the lower line stays empty.
    static MultiActionRowText forAddedAction(const PluginData &plugin, const ActionData &action);
    // A pasted item, pictured and named from its plugin's definition.
    static MultiActionRowText forPastedItem(const QJsonObject &item);
    // The "Title" of the item's own state at its "State"; empty when there is none.
    static QString stateTitle(const QJsonObject &item);
};
