#pragma once

#include <QString>

class InspectorFormHost;
class OVActionCanvasLabel;

// A path chosen for an open or close key: the key describes the file, shows its icon (one picture
// file, the one it replaces removed) and takes its base name as title.
namespace KeyFilePicture {
void apply(InspectorFormHost *host, OVActionCanvasLabel *key, const QString &path);
}
