#include "inputbackend.h"

#include "backendslot.h"
#include "xtestinputbackend.h"

#include <X11/Xlib.h>

using InputSlot = BackendSlot<InputBackend, XTestInputBackend>;

InputBackend::~InputBackend() = default;

InputBackend &InputBackend::current()
{
    return InputSlot::get();
}

void InputBackend::setCurrent(InputBackend *backend)
{
    InputSlot::set(backend);
}

QString InputBackend::keysymName(quint32 keysym)
{
    const char *name = XKeysymToString(keysym);
    return name ? QString::fromLatin1(name) : "0x" + QString::number(keysym, 16);
}
