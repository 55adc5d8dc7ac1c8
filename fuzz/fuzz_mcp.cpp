// One HTTP body sent to the MCP server, parsed and answered as the server's threads do, by the
// protocol with the program's own tools (no device is shown, so their work ends at that check).
#include "fuzzenvironment.h"
#include "mcpguibridge.h"
#include "mcpjson.h"
#include "mcpprotocol.h"
#include "mcpserver.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
struct Setup
{
    QObject gui;
    McpGuiBridge bridge{&gui, std::chrono::milliseconds(1000)};
    McpProtocol protocol{"MCP Server", "0.0.1"};
};
Setup *setup = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    setup = new Setup;
    mcpServer::describe(setup->protocol, setup->bridge);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string body(reinterpret_cast<const char *>(data), size);
    const McpReply reply = setup->protocol.answer(McpJsonText::parse(body), "fuzz-session");
    if (reply.body)
        McpJsonText::dump(*reply.body);
    FuzzEnvironment::settle();
    return 0;
}
