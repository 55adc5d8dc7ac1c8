#!/usr/bin/env python3
"""Plays the video platform's REST endpoints (user information, channels, live broadcasts, videos,
live chat) and its token endpoint on 127.0.0.1.

    videoplatformpeer.py PORT LOGFILE STATEFILE [CERTFILE KEYFILE]

With CERTFILE and KEYFILE it speaks TLS, otherwise plain HTTP. Prints "listening" once it serves.
Every request is appended to LOGFILE as one JSON line: method, path, headers and body (text).
STATEFILE, read anew for every request, may hold a JSON object that changes the answers:
  "broadcasts": the live-broadcasts "items"      (default: one live broadcast "video-1", chat "chat-1")
  "viewers":    the video's "liveStreamingDetails" (default: {"concurrentViewers": "42"})
  "status":     {path prefix: HTTP status} answered with {"error": {"code": status}}
  "delay_ms":   {path prefix: milliseconds} waited before answering
"""
import json
import ssl
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs

PORT = int(sys.argv[1])
LOG = sys.argv[2]
STATE = sys.argv[3]
CERT = sys.argv[4] if len(sys.argv) > 5 else None
KEY = sys.argv[5] if len(sys.argv) > 5 else None

LIVE = [{"id": "video-1", "snippet": {"liveChatId": "chat-1", "title": "A live error show"},
         "status": {"lifeCycleStatus": "live"}}]


def state():
    try:
        with open(STATE, encoding="utf-8") as file:
            return json.load(file)
    except (OSError, ValueError):
        return {}


def matching(table, path):
    for prefix, value in (table or {}).items():
        if path.startswith(prefix):
            return value
    return None


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def record(self, body):
        entry = {"method": self.command, "path": self.path,
                 "headers": {k: v for k, v in self.headers.items()},
                 "body": body.decode("utf-8", "replace")}
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def answer(self, status, value):
        data = json.dumps(value).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def serve(self, body):
        self.record(body)
        current = state()
        delay = matching(current.get("delay_ms"), self.path)
        if delay:
            time.sleep(delay / 1000.0)
        status = matching(current.get("status"), self.path)
        if status:
            self.answer(status, {"error": {"code": status, "message": "refused by the test"}})
            return
        path = self.path
        if path.startswith("/token"):
            form = parse_qs(body.decode("utf-8"))
            grant = form.get("grant_type", [""])[0]
            self.answer(200, {"access_token": "access-" + grant, "token_type": "Bearer", "expires_in": 3600})
        elif path.startswith("/oauth2/v1/userinfo"):
            self.answer(200, {"email": "viewer@example.test", "sub": "1"})
        elif path.startswith("/youtube/v3/channels"):
            self.answer(200, {"items": [{"id": "channel-1", "status": {"privacyStatus": "public"}}]})
        elif path.startswith("/youtube/v3/liveBroadcasts"):
            self.answer(200, {"items": current.get("broadcasts", LIVE)})
        elif path.startswith("/youtube/v3/videos"):
            self.answer(200, {"items": [{"id": "video-1",
                                         "liveStreamingDetails": current.get("viewers", {"concurrentViewers": "42"})}]})
        elif path.startswith("/youtube/v3/liveChat/messages") and self.command == "POST":
            sent = json.loads(body.decode("utf-8"))
            # The platform answers with the message it posted, text and all.
            self.answer(200, {"kind": "youtube#liveChatMessage", "id": "message-1", "snippet": sent["snippet"]})
        else:
            self.answer(404, {"error": {"code": 404, "message": "no such endpoint"}})

    def do_GET(self):
        self.serve(b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.serve(self.rfile.read(length) if length else b"")


server = ThreadingHTTPServer(("127.0.0.1", PORT), Handler)
if CERT:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(CERT, KEY)
    server.socket = context.wrap_socket(server.socket, server_side=True)
print("listening", flush=True)
server.serve_forever()
