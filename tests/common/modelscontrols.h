#pragma once

#include "modelspage.h"

#include <QList>
#include <QRect>
#include <QString>

// The controls of a model's view as a user sees them: the view built as the program builds it, and
// its visible key objects named by kind and counted in reading order (rows from the top, left to
// right in a row), the way docs/models.md names them. The keys of the key grid are the "Keypad" keys
// of the view's commonest size; any other "Keypad" key is a small key, an "Information" key a small
// screen and a "btn" key a scene key.
namespace ModelsControls {
struct Control
{
    ModelsPage::ControlKind kind = ModelsPage::ControlKind::Key;
    int number = 0; // 1-based, in reading order among the controls of its kind
    int row = 0;    // the row of the view it stands in, from the top
    int location = 0;
    int index = 0;       // its place in the view's list of keys
    QString coordinates; // the "column,row" its action is stored under
    QRect rect;          // in the view
};

// The controls of the model's view, every kind in reading order; built with a recording device.
QList<Control> of(const QString &model);
// The control of the kind and number; null when the view has none.
const Control *find(const QList<Control> &controls, ModelsPage::ControlKind kind, int number);
}
