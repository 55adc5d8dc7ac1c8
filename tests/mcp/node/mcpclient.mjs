// An AI assistant's side of the MCP server, on the official SDK. Prints one JSON line of what it saw.
//   node mcpclient.mjs streamable|sse <base address> <token> <context>
//       lists the tools, lists the actions, runs the context and an unknown one, ends the session
//   node mcpclient.mjs concurrent <base address> <token> <context> <count>
//       runs count calls at once over one session, alternating listing and running
//   node mcpclient.mjs flood <base address> <token> <context> <count>
//       keeps an SSE session open, starts count runs at once, prints {"started":true} and waits
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { SSEClientTransport } from '@modelcontextprotocol/sdk/client/sse.js';

const [scenario, base, token, context, countText] = process.argv.slice(2);
const requestInit = { headers: { Authorization: `Bearer ${token}` } };
const text = (result) => result.content.map((item) => item.text).join('');

async function connect(kind) {
    const client = new Client({ name: 'orvane-test', version: '1.0.0' });
    const transport = kind === 'sse' ? new SSEClientTransport(new URL(`${base}/sse`), { requestInit })
                                     : new StreamableHTTPClientTransport(new URL(`${base}/mcp`), { requestInit });
    await client.connect(transport);
    return { client, transport };
}

async function tour(kind) {
    const { client, transport } = await connect(kind);
    const seen = { server: client.getServerVersion(), instructions: client.getInstructions() };
    seen.tools = (await client.listTools()).tools;
    seen.listing = text(await client.callTool({ name: 'get_orvane_tool', arguments: {} }));
    seen.run = text(await client.callTool({ name: 'use_orvane_tool', arguments: { context } }));
    seen.ranAt = process.hrtime.bigint().toString();
    seen.unknown = text(await client.callTool({ name: 'use_orvane_tool', arguments: { context: 'nosuchcontext' } }));
    if (kind !== 'sse') {
        const session = transport.sessionId;
        await transport.terminateSession();
        const after = await fetch(`${base}/mcp`, {
            method: 'POST',
            headers: { ...requestInit.headers, 'Content-Type': 'application/json', Accept: 'application/json, text/event-stream',
                       'Mcp-Session-Id': session },
            body: JSON.stringify({ jsonrpc: '2.0', id: 99, method: 'ping' }),
        });
        seen.afterTermination = after.status;
    }
    await client.close();
    return seen;
}

async function concurrent(count) {
    const { client } = await connect('streamable');
    const calls = [];
    for (let i = 0; i < count; ++i) {
        calls.push(i % 2 ? client.callTool({ name: 'get_orvane_tool', arguments: {} })
                         : client.callTool({ name: 'use_orvane_tool', arguments: { context } }));
    }
    const results = await Promise.allSettled(calls);
    const answered = results.filter((result) => result.status === 'fulfilled').map((result) => text(result.value));
    await client.close();
    return { answered: answered.length, runs: answered.filter((t) => t === 'Successfully executed').length,
             failures: results.filter((result) => result.status === 'rejected').map((result) => String(result.reason)) };
}

async function flood(count) {
    const { client } = await connect('sse');
    for (let i = 0; i < count; ++i)
        client.callTool({ name: 'use_orvane_tool', arguments: { context } }).catch(() => {});
    console.log(JSON.stringify({ started: true }));
    await new Promise(() => {});
}

try {
    let seen;
    if (scenario === 'concurrent')
        seen = await concurrent(Number(countText));
    else if (scenario === 'flood')
        seen = await flood(Number(countText));
    else
        seen = await tour(scenario);
    console.log(JSON.stringify(seen));
    process.exit(0);
} catch (error) {
    console.log(JSON.stringify({ error: String(error && error.stack || error) }));
    process.exit(1);
}
