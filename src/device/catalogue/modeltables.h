#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Table name and the model identifiers it holds; each catalogue source lists its own tables, and
// DeviceDatasheet::modelTables() gathers them for the checks that walk every table.
using ModelTables = QList<QPair<QString, QStringList>>;

ModelTables capabilityModelTables();
ModelTables coordinateModelTables();
ModelTables deviceConfigModelTables();
ModelTables drivenModelTables();
ModelTables firmwareUpdateModelTables();
ModelTables imageEncodingModelTables();
ModelTables imageSizeModelTables();
ModelTables keyMapModelTables();
ModelTables lightStripModelTables();
ModelTables pluginGridModelTables();
ModelTables transportModelTables();
