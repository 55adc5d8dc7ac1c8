#!/usr/bin/env python3
"""Plays the content portal and the object storage of the marketplace on 127.0.0.1.

    marketplacepeer.py PORT LOGFILE [SAVE_REPLY_FILE]

Every request is appended to LOGFILE as one JSON line: method, path, headers, body (text) and
size. The device and type lists answer with fixed entries; a PUT is stored as accepted; the save
request answers with the text of the file SAVE_REPLY_FILE, read anew for every save request
(default {"code":200,"message":"ok"}).
"""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PORT = int(sys.argv[1])
LOG = sys.argv[2]
SAVE_REPLY_FILE = sys.argv[3] if len(sys.argv) > 3 else None


def save_reply():
    if SAVE_REPLY_FILE:
        with open(SAVE_REPLY_FILE, encoding="utf-8") as reply:
            return reply.read()
    return '{"code":200,"message":"ok"}'

DEVICES = {"code": 200, "data": [{"deviceUuid": "Tavrik", "id": "17"},
                                 {"deviceUuid": "TavrikS", "id": "18"},
                                 {"deviceUuid": "Sibrow", "id": "264,265"},
                                 {"deviceUuid": "Tovrin75", "id": "290&x=1"}]}
TYPES = {"code": 200, "data": [{"id": "3", "nameen": "Office", "namezh": "办公"},
                               {"id": "4", "nameen": "Games", "namezh": "游戏"}]}


class Handler(BaseHTTPRequestHandler):
    def record(self, body):
        entry = {"method": self.command, "path": self.path,
                 "headers": {k: v for k, v in self.headers.items()},
                 "body": body.decode("utf-8", "replace"), "size": len(body)}
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def answer(self, status, text):
        data = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def do_POST(self):
        body = self.body()
        self.record(body)
        if self.path.startswith("/user/productInfo/productDeviceList"):
            self.answer(200, json.dumps(DEVICES))
        elif self.path.startswith("/user/productInfo/productTypeList"):
            self.answer(200, json.dumps(TYPES))
        elif self.path == "/user/productInfo/save":
            self.answer(200, save_reply())
        else:
            self.answer(404, "{}")

    def do_PUT(self):
        self.record(self.body())
        self.answer(200, "")

    def log_message(self, *args):
        pass


ThreadingHTTPServer(("127.0.0.1", PORT), Handler).serve_forever()
