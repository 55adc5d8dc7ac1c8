// Counter, a minimal Orvane plugin. Every press of one of its keys adds the key's step to its
// count, stores the count in the key's settings (so it survives a restart), shows it as the key's
// title and paints the key in the colour of the count. Its inspector page (inspector.html) sets the
// step and resets the count.
'use strict';

// Found in the plugin's own node_modules folder when it brings one, else Debian's node-ws.
const WebSocket = require('ws');

// The program starts the plugin with: -port P -pluginUUID U -registerEvent E -info JSON
function argument(name) {
    const index = process.argv.indexOf(name);
    return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : '';
}

const COLOURS = ['#37474f', '#2e7d32', '#1565c0', '#c62828'];

// A plain picture in the count's colour, as a data URI.
function picture(count) {
    const colour = COLOURS[((count % COLOURS.length) + COLOURS.length) % COLOURS.length];
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="144" height="144">'
        + `<rect width="144" height="144" rx="20" fill="${colour}"/></svg>`;
    return 'data:image/svg+xml;base64,' + Buffer.from(svg).toString('base64');
}

function whole(value, fallback) {
    return Number.isInteger(value) ? value : fallback;
}

const socket = new WebSocket('ws://127.0.0.1:' + argument('-port'));
// The settings of every key showing the action, by context.
const keys = new Map();

function send(event, context, payload) {
    socket.send(JSON.stringify({ event, context, payload }));
}

function show(context) {
    const { count } = keys.get(context);
    send('setTitle', context, { title: String(count) });
    send('setImage', context, { image: picture(count) });
}

function remember(context, settings) {
    keys.set(context, { count: whole(settings && settings.count, 0), step: whole(settings && settings.step, 1) });
}

socket.on('open', () => {
    socket.send(JSON.stringify({ event: argument('-registerEvent'), uuid: argument('-pluginUUID') }));
});

socket.on('message', (data) => {
    let message;
    try {
        message = JSON.parse(data.toString('utf8'));
    } catch (error) {
        return;
    }
    const context = message.context;
    const payload = message.payload || {};
    switch (message.event) {
    case 'willAppear':
    case 'didReceiveSettings':
        remember(context, payload.settings);
        show(context);
        break;
    case 'willDisappear':
        keys.delete(context);
        break;
    case 'keyDown': {
        if (!keys.has(context))
            remember(context, payload.settings);
        const key = keys.get(context);
        key.count += key.step;
        send('setSettings', context, { count: key.count, step: key.step });
        show(context);
        break;
    }
    default:
        break;
    }
});

// The program closes the connection when it quits: so does the plugin.
socket.on('close', () => process.exit(0));
socket.on('error', () => process.exit(1));
