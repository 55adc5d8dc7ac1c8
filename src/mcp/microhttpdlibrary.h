#pragma once

#include <microhttpd.h>

#include <string>

// The functions of libmicrohttpd the HTTP transport calls, opened when the first server starts: the
// library sets up GnuTLS as it loads, which a program that serves nothing need not hold.
struct MicroHttpdLibrary
{
    decltype(&MHD_start_daemon) startDaemon = nullptr;
    decltype(&MHD_quiesce_daemon) quiesceDaemon = nullptr;
    decltype(&MHD_stop_daemon) stopDaemon = nullptr;
    decltype(&MHD_lookup_connection_value) lookupConnectionValue = nullptr;
    decltype(&MHD_get_connection_values) getConnectionValues = nullptr;
    decltype(&MHD_get_connection_info) getConnectionInfo = nullptr;
    decltype(&MHD_create_response_from_buffer) createResponseFromBuffer = nullptr;
    decltype(&MHD_create_response_from_callback) createResponseFromCallback = nullptr;
    decltype(&MHD_add_response_header) addResponseHeader = nullptr;
    decltype(&MHD_queue_response) queueResponse = nullptr;
    decltype(&MHD_destroy_response) destroyResponse = nullptr;

    // Opens the library at the first call and keeps it for the process; null when it cannot be
    // opened or lacks a function, with the reason in error.
    static const MicroHttpdLibrary *open(std::string *error);
    // The library once open succeeded.
    static const MicroHttpdLibrary &functions();
};
