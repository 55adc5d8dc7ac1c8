#pragma once

#include <QString>

#include <functional>

class OVProfileManager;

// Packs a folder's content into an archive file on the archive tool while the event loop runs.
namespace ProfileArchiveExport {
// Starts packing; false, with nothing started, when the folder is missing or the target empty.
// done runs on the store's thread with the outcome; the target is replaced only on success.
bool start(OVProfileManager *store, const QString &folder, const QString &target,
           const std::function<void(bool)> &done);
}
