#pragma once

#include <QString>

// Which models get a device view, and the display direction the view is laid out with.
namespace DeviceViewDirection {
constexpr int refused = -1;
// 2, 0 or 3 for a model that has a view; refused for every other model.
int forModel(const QString &model);
// True for the models whose left/right switch control is shown, false where it is hidden or absent.
bool showsSwitchControl(const QString &model);
// True for the models whose switch control is hidden; the others keep the view's default.
bool hidesSwitchControl(const QString &model);
}
