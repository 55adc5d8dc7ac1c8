#pragma once

// The process's limit on open files: every plugin, web view, socket and device holds some.
namespace OpenFileLimit {
// Raises the soft limit to the hard one; logs the outcome. False when it could not be raised.
bool raiseToHardLimit();
}
