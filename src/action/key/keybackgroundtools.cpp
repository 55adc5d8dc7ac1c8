#include "keybackgroundtools.h"

namespace {
KeyBackgroundTools *installed = nullptr;
}

KeyBackgroundTools *KeyBackgroundTools::current() { return installed; }
void KeyBackgroundTools::install(KeyBackgroundTools *tools) { installed = tools; }
