#pragma once

#include <QJsonObject>

#include <functional>

class InspectorForm;
class OVActionCanvasLabel;
class QCheckBox;

// The two switches the text and password forms share: press Enter after the text, and enter it by
// copy and paste. Each user change writes its setting once.
namespace TextSwitches {
// Connects the boxes to their settings through the form's write step.
void connect(QCheckBox *enter, QCheckBox *copyAndPaste, const std::function<bool(const QJsonObject &)> &write);
// Shows the key's values; writes nothing.
void fill(QCheckBox *enter, QCheckBox *copyAndPaste, OVActionCanvasLabel *key);
}
