#pragma once

#include <QJsonArray>
#include <QString>

// Whether an action with these "Controllers" serves the controller kind: listed there, or none
// listed and the kind is "Keypad".
namespace ControllerRule {
bool accepts(const QJsonArray &controllers, const QString &controller);
}
