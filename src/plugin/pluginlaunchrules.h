#pragma once

#include <QString>

// What a plugin's manifest may ask of its start: the code file inside the plugin folder, the Node
// runtime's version and debug option, and the texts handed to the plugin.
namespace PluginLaunchRules {
// The code file for the manifest's relative path (with the .html/.app/.js/.mjs/.cjs fallbacks), as
// an absolute path in native separators; empty when none exists or it lies outside the folder.
QString resolveCodePath(const QString &pluginFolder, const QString &relativeCodePath);
// True when the path is the folder itself or lies inside it (symbolic links resolved).
bool isInsideFolder(const QString &path, const QString &folder);
// A runtime version is only digits and dots.
bool isAcceptedRuntimeVersion(const QString &version);
// The debug option when it is an inspector bound to the loopback address, else empty.
QString acceptedDebugArgument(const QString &debug);
// The registration information as one argument: compact JSON with every "'" as \u0027.
QString infoArgument(const QString &compactJson);
// The same text as the body of a single-quoted JavaScript string that decodes to the JSON.
QString javaScriptArgument(const QString &compactJson);
// The NODE_PATH a Node.js plugin starts with: the inherited one, then Debian's module folders, so
// that require('ws') finds Debian's node-ws on a Node.js that does not search them. A plugin's own
// node_modules folder is searched before any of them.
QString nodeModulePath(const QString &inherited);
}
