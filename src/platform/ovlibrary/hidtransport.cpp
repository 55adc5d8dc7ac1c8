/*
 * Passes each device call either to hidapi or to one process-wide set of replacement functions.
 */
#include "hidtransport.h"

#include <utility>

namespace {
HidTransport::Functions &installed()
{
    static HidTransport::Functions functions;
    return functions;
}

bool replaced()
{
    // openPath alone decides for the whole set, so a replacement must fill in all four functions;
    // calling an empty std::function throws std::bad_function_call.
    return bool(installed().openPath);
}
}

hid_device *HidTransport::openPath(const char *path)
{
    return replaced() ? installed().openPath(path) : hid_open_path(path);
}

void HidTransport::close(hid_device *device)
{
    if (replaced())
        installed().close(device);
    else
        hid_close(device);
}

int HidTransport::readTimeout(hid_device *device, unsigned char *data, size_t length, int milliseconds)
{
    return replaced() ? installed().readTimeout(device, data, length, milliseconds)
                      : hid_read_timeout(device, data, length, milliseconds);
}

int HidTransport::write(hid_device *device, const unsigned char *data, size_t length)
{
    return replaced() ? installed().write(device, data, length) : hid_write(device, data, length);
}

const wchar_t *HidTransport::error(hid_device *device)
{
    // Replacements have no error text, so callers must accept null.
    return replaced() ? nullptr : hid_error(device);
}

void HidTransport::setFunctions(Functions functions)
{
    installed() = std::move(functions);
}
