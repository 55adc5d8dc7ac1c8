// A plugin the program starts itself (installed in <AppData>/plugins) that misbehaves on cue. It
// reads "hostile.json" in its own folder at start and again on every key press:
//   {"log": <file>, "waitFor": <file>, "onKeyDown": [<step>, ...]}
// "log": every message received, one JSON line each: {"t":<ms>,"recv":<message>}, and its own
//        notes {"t":<ms>,"note":...}.
// "waitFor": connects only once this file exists, and notes how long the program took from the
//        start of the connection to its first message ({"note":"answered","ms":...}). On connecting
//        it registers and asks its global settings, which only a registered plugin gets.
// "onKeyDown": steps run in order when a key of the plugin is pressed: {"send": <message>} with
//        "$context" in texts replaced by the pressed key's context, or {"flood": N, "seconds": S}:
//        N setTitle commands with changing titles spread over S seconds ({"note":"flood done"}); with
//        "event": "logMessage" and "length": L, N logMessage commands of L characters instead; with
//        "openUrl", N openUrl commands of "javascript:" addresses of L characters; with "stderr", N
//        writes to its error output, each a short line and one of L characters.
'use strict';

const WebSocket = require('ws');
const fs = require('fs');
const path = require('path');

function argument(name, fallback) {
    const index = process.argv.indexOf(name);
    return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

function readConfig() {
    return JSON.parse(fs.readFileSync(path.join(__dirname, 'hostile.json'), 'utf8'));
}

const config = readConfig();
const log = config.log ? fs.openSync(config.log, 'a') : null;
const uuid = argument('-pluginUUID', '');
const port = argument('-port', '18618');

function now() {
    return Number(process.hrtime.bigint() / 1000000n);
}

function record(entry) {
    if (log !== null)
        fs.writeSync(log, JSON.stringify(Object.assign({ t: now() }, entry)) + '\n');
}

function withContext(value, context) {
    if (typeof value === 'string')
        return value.split('$context').join(context);
    if (Array.isArray(value))
        return value.map((element) => withContext(element, context));
    if (value && typeof value === 'object') {
        const copy = {};
        for (const key of Object.keys(value))
            copy[key] = withContext(value[key], context);
        return copy;
    }
    return value;
}

function floodText(step, prefix, sent) {
    const text = prefix + 'flood ' + sent + ' ';
    return text + 'x'.repeat(Math.max(0, (step.length || 0) - text.length));
}

function floodMessage(step, context, sent) {
    if (step.event === 'logMessage')
        return { event: 'logMessage', context, payload: { message: floodText(step, '', sent) } };
    if (step.event === 'openUrl')
        return { event: 'openUrl', context, payload: { url: floodText(step, 'javascript:', sent) } };
    return { event: 'setTitle', context, payload: { title: 'flood ' + sent } };
}

function floodOne(socket, context, step, sent) {
    if (step.event === 'stderr')
        // A short line, then a long one in the same write, as a plugin forging a line of the log would.
        process.stderr.write('flood ' + sent + '\n' + floodText(step, '', sent) + '\n');
    else
        socket.send(JSON.stringify(floodMessage(step, context, sent)));
}

function flood(socket, context, step) {
    const count = step.flood;
    const batches = Math.max(1, (step.seconds || 10) * 20);
    const perBatch = Math.ceil(count / batches);
    let sent = 0;
    record({ note: 'flood started' });
    const timer = setInterval(() => {
        for (let i = 0; i < perBatch && sent < count; ++i, ++sent)
            floodOne(socket, context, step, sent);
        if (sent >= count) {
            clearInterval(timer);
            record({ note: 'flood done' });
        }
    }, 50);
}

function run(socket, context) {
    for (const step of readConfig().onKeyDown || []) {
        if (step.send)
            socket.send(JSON.stringify(withContext(step.send, context)));
        else if (step.flood)
            flood(socket, context, step);
    }
    record({ note: 'steps sent' });
}

function connect() {
    const started = now();
    let answered = false;
    const socket = new WebSocket('ws://127.0.0.1:' + port);
    socket.on('open', () => {
        socket.send(JSON.stringify({ event: argument('-registerEvent', 'registerPlugin'), uuid }));
        // Answered only once the registration has been handled.
        socket.send(JSON.stringify({ event: 'getGlobalSettings', context: uuid }));
    });
    socket.on('message', (data) => {
        let message;
        try {
            message = JSON.parse(data.toString('utf8'));
        } catch (error) {
            return;
        }
        if (!answered) {
            answered = true;
            record({ note: 'answered', ms: now() - started });
        }
        record({ recv: message });
        if (message.event === 'keyDown')
            run(socket, message.context);
    });
    socket.on('close', () => process.exit(0));
    socket.on('error', () => process.exit(1));
}

if (config.waitFor) {
    const poll = setInterval(() => {
        if (fs.existsSync(config.waitFor)) {
            clearInterval(poll);
            connect();
        }
    }, 10);
} else {
    connect();
}
