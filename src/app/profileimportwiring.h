#pragma once

#include <QStringList>

class OVActionCanvasWidget;
class OVProfileManager;

// The main window's side of profile imports: archives named on the command line are imported, and
// an imported profile of a connected device becomes that device's current profile.
namespace ProfileImportWiring {
void connect(OVProfileManager *store, OVActionCanvasWidget *canvas);
// Imports every argument whose lower-cased text ends in a profile-archive extension.
void importArguments(OVProfileManager *store, const QStringList &arguments);
}
