#pragma once

// The program's makers of the widgets a device picture hosts (DeviceWidgetFactory): registered once
// by the application's start-up, before the canvas makes its first view. Tests call it too.
namespace DeviceWidgetMakers {
void registerAll();
}
