#pragma once

// The program's makers of the widgets device pictures host (DeviceWidgetFactory kinds), registered
// once at start-up before the canvas makes its first view; tests call the same function.
namespace DeviceWidgetMakers {
void registerAll();
}
