#pragma once

// Registers the program's maker of every special widget kind the device pictures ask the factory
// for; the app calls it once before the canvas makes its first view, and tests call the same.
namespace DeviceWidgetMakers {
void registerAll();
}
