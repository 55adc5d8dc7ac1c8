#!/usr/bin/env python3
"""A web server whose answers never end, on 127.0.0.1, for clients that must stop at their limit.

    endlesspeer.py PORT LOGFILE STATEFILE [CERTFILE KEYFILE]

With a certificate and key it serves HTTPS. Prints "listening" once it serves; every request is
appended to LOGFILE as one JSON line {"path": ..., "sent": bytes sent}, written when its answer
ends. Every GET and POST is answered 200 with a body of "x" bytes, sent as fast as the client
takes them, in a form chosen by the path's first part:
    /endless/...    no length: the body ends only when the connection closes;
    /chunked/...    chunked transfer coding, chunk after chunk;
    /announced/...  a Content-Length of a terabyte, then the body;
    /file/NAME      a file of 1,024 bytes (HEAD too), except that a NAME ending in ".sig" is
                    endless as above.
So that a client without a bound cannot take the machine with it, one answer stops after 768 MiB.
STATEFILE is not read.
"""
import json
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PORT = int(sys.argv[1])
LOG = sys.argv[2]
CERT, KEY = (sys.argv[4], sys.argv[5]) if len(sys.argv) > 5 else (None, None)
MOST = 768 * 1024 * 1024
BLOCK = b"x" * (64 * 1024)
FILE = b"f" * 1024
log_lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def small_file(self):
        self.send_response(200)
        self.send_header("Content-Length", str(len(FILE)))
        self.end_headers()
        if self.command == "GET":
            self.wfile.write(FILE)

    def answer(self):
        form = self.path.strip("/").split("/")[0]
        if form == "file" and not self.path.endswith(".sig"):
            return self.small_file()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        if form == "chunked":
            self.send_header("Transfer-Encoding", "chunked")
        elif form == "announced":
            self.send_header("Content-Length", str(10 ** 12))
        self.send_header("Connection", "close")
        self.end_headers()
        sent = 0
        try:
            while sent < MOST:
                if form == "chunked":
                    self.wfile.write(b"%x\r\n" % len(BLOCK) + BLOCK + b"\r\n")
                else:
                    self.wfile.write(BLOCK)
                sent += len(BLOCK)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass
        self.close_connection = True
        with log_lock, open(LOG, "a", encoding="utf-8") as log:
            log.write(json.dumps({"path": self.path, "sent": sent}) + "\n")

    def do_GET(self):
        self.answer()

    def do_HEAD(self):
        self.small_file()

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        self.answer()


server = ThreadingHTTPServer(("127.0.0.1", PORT), Handler)
server.daemon_threads = True
if CERT:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(CERT, KEY)
    server.socket = context.wrap_socket(server.socket, server_side=True)
print("listening", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
