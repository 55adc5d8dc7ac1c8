// A plugin the program starts itself (installed in <AppData>/plugins): registers, then watches the
// folder named by ORVANE_LOG_PLUGIN_DIR; for each file "<prefix>.<count>" that appears there it sends
// count "logMessage" commands ("<prefix>-0001" on) and removes the file.
'use strict';

const WebSocket = require('ws');
const fs = require('fs');
const path = require('path');

function argument(name, fallback) {
    const index = process.argv.indexOf(name);
    return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

const folder = process.env.ORVANE_LOG_PLUGIN_DIR;
const uuid = argument('-pluginUUID', '');
const socket = new WebSocket('ws://127.0.0.1:' + argument('-port', '18618'));
socket.on('open', () => {
    socket.send(JSON.stringify({ event: argument('-registerEvent', 'registerPlugin'), uuid }));
    setInterval(() => {
        for (const name of fs.readdirSync(folder)) {
            const match = /^(.+)\.(\d+)$/.exec(name);
            if (!match)
                continue;
            fs.unlinkSync(path.join(folder, name));
            for (let line = 1; line <= Number(match[2]); ++line) {
                const message = match[1] + '-' + String(line).padStart(4, '0');
                socket.send(JSON.stringify({ event: 'logMessage', context: uuid, payload: { message } }));
            }
        }
    }, 100);
});
socket.on('close', () => process.exit(0));
socket.on('error', () => process.exit(1));
