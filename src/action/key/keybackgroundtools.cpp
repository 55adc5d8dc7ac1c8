/*
 * Keeps one process-wide pointer; install overwrites it without deleting the earlier object.
 */
#include "keybackgroundtools.h"

namespace {
KeyBackgroundTools *installedTools = nullptr;
}

KeyBackgroundTools *KeyBackgroundTools::current() { return installedTools; }
void KeyBackgroundTools::install(KeyBackgroundTools *tools) { installedTools = tools; }
