// A plugin the program starts itself (installed in <AppData>/plugins): registers, writes every
// message it receives as one JSON line to the file named by ORVANE_ROAD_LOG, and answers keyDown:
// with setTitle "pressed" and a red picture, or, with ORVANE_ROAD_BENCH set, with one picture only,
// red and blue in turn. It asks its global settings when it registers and stores the count of its
// presses in them on every keyUp. With ORVANE_ROAD_ON_KEYDOWN naming a file of a JSON array of
// commands, it also sends those on every keyDown, "$context" in them replaced by the key's context;
// with ORVANE_ROAD_ONLY_COMMANDS set as well, it sends those alone. With ORVANE_ROAD_SEND naming a
// file, it sends the JSON array of commands that file holds as soon as it appears, then removes it.
// Each log line: {"t":<monotonic ns>,"recv":<message>} or
// {"t":...,"sent":<event>}; the line before the first message of a start is
// {"t":...,"info":<the -info object it was started with>}.
'use strict';

const WebSocket = require('ws');
const fs = require('fs');

const RED = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAEgAAABICAIAAADajyQQAAAAbElEQVRo3u3PAREAEADAQCTQP50oYri5X4L9PHuPH1uvB8DAwJqB1QKrBVYLrBZYLbBaYLXAaoHVAqsFVgusFlgtsFpgtcBqgdUCqwVWC6wWWC2wWmC1wGqB1QKrBVYLrBZYLbBaYLXAaoHVunKqAZBE8K7jAAAAAElFTkSuQmCC';
const BLUE = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAEgAAABICAIAAADajyQQAAAAb0lEQVRo3u3PAQ3AIADAMEABkvCvAimXQfZ0Cta5zx1/bL0eAAMDawZWC6wWWC2wWmC1wGqB1QKrBVYLrBZYLbBaYLXAaoHVAqsFVgusFlgtsFpgtcBqgdUCqwVWC6wWWC2wWmC1wGqB1QKrBVbrA+LPAcChJnhWAAAAAElFTkSuQmCC';

function argument(name, fallback) {
    const index = process.argv.indexOf(name);
    return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

const logPath = process.env.ORVANE_ROAD_LOG;
const bench = !!process.env.ORVANE_ROAD_BENCH;
const onKeyDown = process.env.ORVANE_ROAD_ON_KEYDOWN;
const onlyCommands = !!process.env.ORVANE_ROAD_ONLY_COMMANDS;
const sendFile = process.env.ORVANE_ROAD_SEND;
const log = logPath ? fs.openSync(logPath, 'a') : null;
let presses = 0;

function record(entry) {
    if (log !== null)
        fs.writeSync(log, JSON.stringify(Object.assign({ t: process.hrtime.bigint().toString() }, entry)) + '\n');
}

let info = null;
try {
    info = JSON.parse(argument('-info', 'null'));
} catch (error) {
    info = { unreadable: String(error) };
}

const uuid = argument('-pluginUUID', '');
const socket = new WebSocket('ws://127.0.0.1:' + argument('-port', '18618'));
socket.on('open', () => {
    socket.send(JSON.stringify({ event: argument('-registerEvent', 'registerPlugin'), uuid }));
    socket.send(JSON.stringify({ event: 'getGlobalSettings', context: uuid }));
    if (sendFile) {
        setInterval(() => {
            if (!fs.existsSync(sendFile))
                return;
            const commands = JSON.parse(fs.readFileSync(sendFile, 'utf8'));
            fs.unlinkSync(sendFile);
            for (const command of commands) {
                record({ sent: command.event });
                socket.send(JSON.stringify(command));
            }
        }, 50);
    }
});
socket.on('message', (data) => {
    const arrived = process.hrtime.bigint().toString();
    let message;
    try {
        message = JSON.parse(data.toString('utf8'));
    } catch (error) {
        return;
    }
    if (info !== undefined) {
        record({ info });
        info = undefined;
    }
    if (log !== null)
        fs.writeSync(log, JSON.stringify({ t: arrived, recv: message }) + '\n');
    if (message.event === 'keyUp' && !bench)
        socket.send(JSON.stringify({ event: 'setGlobalSettings', context: uuid, payload: { presses } }));
    if (message.event !== 'keyDown')
        return;
    ++presses;
    if (onKeyDown && fs.existsSync(onKeyDown)) {
        const commands = JSON.parse(fs.readFileSync(onKeyDown, 'utf8').split('$context').join(message.context));
        for (const command of commands) {
            record({ sent: command.event });
            socket.send(JSON.stringify(command));
        }
        if (onlyCommands)
            return;
    }
    if (!bench) {
        socket.send(JSON.stringify({ event: 'setTitle', context: message.context, payload: { title: 'pressed' } }));
        record({ sent: 'setImage' });
        socket.send(JSON.stringify({ event: 'setImage', context: message.context, payload: { image: RED } }));
        return;
    }
    record({ sent: 'setImage', press: presses });
    socket.send(JSON.stringify({ event: 'setImage', context: message.context, payload: { image: presses % 2 ? RED : BLUE } }));
});
socket.on('close', () => process.exit(0));
socket.on('error', () => process.exit(1));
