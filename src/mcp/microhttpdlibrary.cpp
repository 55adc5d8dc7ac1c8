#include "microhttpdlibrary.h"

#include "runtimelibrary.h"

namespace {
// The ABI the header describes.
const char httpdLibraryName[] = "libmicrohttpd.so.12";

struct Opened
{
    MicroHttpdLibrary functions;
    std::string error;
    bool ok = false;
};

Opened openHttpdLibrary()
{
    static RuntimeLibrary library(httpdLibraryName);
    Opened opened;
    MicroHttpdLibrary &f = opened.functions;
    opened.ok = library.isOpen() && library.resolve("MHD_start_daemon", f.startDaemon)
                && library.resolve("MHD_quiesce_daemon", f.quiesceDaemon)
                && library.resolve("MHD_stop_daemon", f.stopDaemon)
                && library.resolve("MHD_lookup_connection_value", f.lookupConnectionValue)
                && library.resolve("MHD_get_connection_values", f.getConnectionValues)
                && library.resolve("MHD_get_connection_info", f.getConnectionInfo)
                && library.resolve("MHD_create_response_from_buffer", f.createResponseFromBuffer)
                && library.resolve("MHD_create_response_from_callback", f.createResponseFromCallback)
                && library.resolve("MHD_add_response_header", f.addResponseHeader)
                && library.resolve("MHD_queue_response", f.queueResponse)
                && library.resolve("MHD_destroy_response", f.destroyResponse);
    if (!opened.ok)
        opened.error = library.error();
    return opened;
}

const Opened &opened()
{
    static const Opened library = openHttpdLibrary();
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
