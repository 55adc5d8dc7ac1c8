#include "microhttpdlibrary.h"

#include <dlfcn.h>

namespace {
// The ABI the header describes; a library of another major version is not this one.
const char libraryName[] = "libmicrohttpd.so.12";

struct Opened
{
    MicroHttpdLibrary functions;
    std::string error;
    bool ok = false;
};

template<typename Function>
bool resolve(void *handle, const char *name, Function &function, std::string &error)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!function)
        error = std::string(libraryName) + " has no " + name;
    return function != nullptr;
}

Opened openLibrary()
{
    Opened opened;
    // Never closed: its threads may outlive a stopped server's last call.
    void *handle = ::dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *reason = ::dlerror();
        opened.error = reason ? reason : std::string(libraryName) + " could not be loaded";
        return opened;
    }
    MicroHttpdLibrary &f = opened.functions;
    std::string &error = opened.error;
    opened.ok = resolve(handle, "MHD_start_daemon", f.startDaemon, error)
                && resolve(handle, "MHD_quiesce_daemon", f.quiesceDaemon, error)
                && resolve(handle, "MHD_stop_daemon", f.stopDaemon, error)
                && resolve(handle, "MHD_lookup_connection_value", f.lookupConnectionValue, error)
                && resolve(handle, "MHD_get_connection_values", f.getConnectionValues, error)
                && resolve(handle, "MHD_get_connection_info", f.getConnectionInfo, error)
                && resolve(handle, "MHD_create_response_from_buffer", f.createResponseFromBuffer, error)
                && resolve(handle, "MHD_create_response_from_callback", f.createResponseFromCallback, error)
                && resolve(handle, "MHD_add_response_header", f.addResponseHeader, error)
                && resolve(handle, "MHD_queue_response", f.queueResponse, error)
                && resolve(handle, "MHD_destroy_response", f.destroyResponse, error);
    return opened;
}

const Opened &opened()
{
    static const Opened library = openLibrary();
    return library;
}
}

const MicroHttpdLibrary *MicroHttpdLibrary::open(std::string *error)
{
    const Opened &library = opened();
    if (!library.ok && error)
        *error = library.error;
    return library.ok ? &library.functions : nullptr;
}

const MicroHttpdLibrary &MicroHttpdLibrary::functions()
{
    return opened().functions;
}
