// A second obs-websocket 5 client for the tests: identifies with the password, sends the requests
// given as a JSON array of [requestType, requestData] one after the other, prints each answer as a
// JSON line and exits 0 when every request succeeded.
// Usage: node obsrequests.js <port> <password> '<[["CreateScene",{"sceneName":"X"}], ...]>'
'use strict';
const crypto = require('crypto');
const WebSocket = require('ws');

const [port, password, requestsText] = process.argv.slice(2);
const requests = JSON.parse(requestsText || '[]');
const sha256 = (text) => crypto.createHash('sha256').update(text).digest('base64');

const socket = new WebSocket(`ws://127.0.0.1:${port}`);
let next = 0;
let failed = false;

function sendNext() {
    if (next === requests.length) {
        socket.close();
        return;
    }
    const [requestType, requestData] = requests[next];
    socket.send(JSON.stringify({op: 6, d: {requestType, requestId: String(next), requestData: requestData || {}}}));
    next += 1;
}

socket.on('message', (data) => {
    const message = JSON.parse(data.toString());
    if (message.op === 0) {
        const identify = {rpcVersion: 1};
        const auth = message.d.authentication;
        if (auth)
            identify.authentication = sha256(sha256(password + auth.salt) + auth.challenge);
        socket.send(JSON.stringify({op: 1, d: identify}));
    } else if (message.op === 2) {
        sendNext();
    } else if (message.op === 7) {
        console.log(JSON.stringify(message.d));
        if (!message.d.requestStatus.result)
            failed = true;
        sendNext();
    }
});
socket.on('close', (code) => process.exit(failed || (code !== 1000 && code !== 1005) ? 1 : 0));
socket.on('error', (error) => {
    console.error(error.message);
    process.exit(2);
});
