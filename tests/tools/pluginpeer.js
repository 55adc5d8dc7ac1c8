// A plugin as the program starts one: connects to the plugin server, registers, prints every
// message it receives as one JSON line, and sends every JSON line it reads on standard input.
//
//   node pluginpeer.js -port P -pluginUUID U -registerEvent registerPlugin [-origin O] [-token T] [-echo] [-blast N]
//
// -registerEvent none: connect without registering. -origin: the handshake's Origin header.
// -token T: the first message is {"token":T}, as the program's own device page sends it.
// -echo: answer every "keyDown" with a "setTitle" whose title is its settings' "seq", "@" and the
//        monotonic clock in nanoseconds when it arrived (the clock the host's steady clock reads).
// -blast N: after registering, send N "setTitle" commands at once.
// Output lines: {"open":true}, {"recv":<message>}, {"refused":<HTTP status>}, {"close":<code>}, {"error":<text>}.
'use strict';

const WebSocket = require('ws');
const readline = require('readline');

function argument(name, fallback) {
    const index = process.argv.indexOf(name);
    return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

const port = argument('-port', '18618');
const uuid = argument('-pluginUUID', '');
const registerEvent = argument('-registerEvent', 'registerPlugin');
const origin = argument('-origin', undefined);
const token = argument('-token', '');
const echo = process.argv.includes('-echo');
const blast = parseInt(argument('-blast', '0'), 10);

function print(object) {
    process.stdout.write(JSON.stringify(object) + '\n');
}

const options = origin === undefined ? {} : { origin };
const socket = new WebSocket('ws://127.0.0.1:' + port, options);

socket.on('unexpected-response', (request, response) => {
    print({ refused: response.statusCode });
    process.exit(0);
});
socket.on('error', (error) => print({ error: String(error.message) }));
socket.on('open', () => {
    // The program's device page token comes first, as its own page sends it.
    if (token)
        socket.send(JSON.stringify({ token }));
    if (registerEvent !== 'none')
        socket.send(JSON.stringify({ event: registerEvent, uuid }));
    print({ open: true });
    for (let i = 0; i < blast; ++i)
        socket.send(JSON.stringify({ event: 'setTitle', context: 'blast', payload: { title: String(i) } }));
});
socket.on('message', (data, isBinary) => {
    const arrived = process.hrtime.bigint();
    const text = data.toString('utf8');
    let message;
    try {
        message = JSON.parse(text);
    } catch (error) {
        print({ error: 'not JSON: ' + text });
        return;
    }
    if (echo && message.event === 'keyDown') {
        const title = String(message.payload.settings.seq) + '@' + arrived.toString();
        socket.send(JSON.stringify({ event: 'setTitle', context: message.context, payload: { title } }));
        return;
    }
    // at: arrival in milliseconds of the monotonic clock, for tests that measure spacing.
    print({ recv: message, binary: isBinary, at: Number(arrived / 1000000n) });
});
socket.on('close', (code) => {
    print({ close: code });
    process.exit(0);
});

const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
    if (line === 'close')
        socket.close(1000);
    else if (line.startsWith('binary '))
        socket.send(Buffer.from(line.slice(7), 'utf8'), { binary: true });
    else if (line.length > 0)
        socket.send(line);
});
input.on('close', () => socket.terminate());
