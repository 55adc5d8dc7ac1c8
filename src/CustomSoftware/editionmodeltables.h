#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The model identifiers the edition's name and description tables hold, by table, for the checks
// that walk every table of models.
QList<QPair<QString, QStringList>> editionModelTables();
