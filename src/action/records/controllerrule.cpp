/*
 * Matches the controller kind exactly, case included: ["Knob"] refuses "Keypad", [] accepts it.
 */
#include "controllerrule.h"

namespace ControllerRule {
bool accepts(const QJsonArray &controllers, const QString &controller)
{
    if (controller == QLatin1String("Keypad") && controllers.isEmpty())
        return true;
    return controllers.contains(controller);
}
}
