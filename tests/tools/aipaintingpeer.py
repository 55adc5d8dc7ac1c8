#!/usr/bin/env python3
"""Plays the visual-AI painting service on 127.0.0.1 over TLS and checks each request's signature on
its own, from the request as it arrived.

    aipaintingpeer.py PORT LOGFILE STATEFILE CERTFILE KEYFILE ACCESS_KEY_ID SECRET_ACCESS_KEY

Prints "listening" once it serves. Every request is appended to LOGFILE as one JSON line: method,
path, headers, body (text) and "signature_ok". A POST whose signature does not match is answered 401.
STATEFILE, read anew for every request, may hold {"answer": KIND}: "base64" (the default) answers
with the picture as base64 data, "url" with the address of /picture.png on this server, "file" with
a file: address, "given" with the address in the state's "pictureUrl", "nodata" without a "data"
member.
"""
import base64
import hashlib
import hmac
import json
import ssl
import struct
import sys
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

PORT = int(sys.argv[1])
LOG, STATE, CERT, KEY, ACCESS_KEY, SECRET_KEY = sys.argv[2:8]
REGION, SERVICE = "cn-north-1", "cv"
SIGNED = "content-type;host;x-content-sha256;x-date"


def png(width, height, rgb):
    """A plain PNG of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    row = b"\x00" + bytes(rgb) * width
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


PICTURE = png(64, 64, (20, 160, 220))


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def signature_ok(handler, body):
    """Recomputes the signature from the request's own method, query, headers and body."""
    headers = {k.lower(): v for k, v in handler.headers.items()}
    authorization = headers.get("authorization", "")
    x_date = headers.get("x-date", "")
    payload_hash = sha256(body)
    if headers.get("x-content-sha256") != payload_hash:
        return False
    query = urlsplit(handler.path).query
    canonical = "\n".join(["POST", "/", query,
                           "content-type:" + headers.get("content-type", ""),
                           "host:" + headers.get("host", ""),
                           "x-content-sha256:" + payload_hash,
                           "x-date:" + x_date, "", SIGNED, payload_hash])
    scope = "%s/%s/%s/request" % (x_date[:8], REGION, SERVICE)
    to_sign = "\n".join(["HMAC-SHA256", x_date, scope, sha256(canonical.encode("utf-8"))])
    key = SECRET_KEY.encode("utf-8")
    for part in (x_date[:8], REGION, SERVICE, "request"):
        key = hmac.new(key, part.encode("utf-8"), hashlib.sha256).digest()
    signature = hmac.new(key, to_sign.encode("utf-8"), hashlib.sha256).hexdigest()
    expected = "HMAC-SHA256 Credential=%s/%s, SignedHeaders=%s, Signature=%s" % (ACCESS_KEY, scope, SIGNED, signature)
    return hmac.compare_digest(authorization, expected)


def state():
    try:
        with open(STATE, encoding="utf-8") as file:
            return json.load(file)
    except (OSError, ValueError):
        return {}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def record(self, body, ok):
        entry = {"method": self.command, "path": self.path, "headers": {k: v for k, v in self.headers.items()},
                 "body": body.decode("utf-8", "replace"), "signature_ok": ok}
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def answer(self, status, data, kind="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        self.record(b"", None)
        if self.path == "/picture.png":
            self.answer(200, PICTURE, "image/png")
        else:
            self.answer(404, b"{}")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        ok = signature_ok(self, body)
        self.record(body, ok)
        if not ok:
            self.answer(401, json.dumps({"code": 401, "message": "SignatureDoesNotMatch"}).encode())
            return
        kind = state().get("answer", "base64")
        picture = base64.b64encode(PICTURE).decode()
        urls = {"url": ["https://127.0.0.1:%d/picture.png" % PORT], "file": ["file:///etc/hostname"],
                "given": [state().get("pictureUrl", "")]}.get(kind, [])
        reply = {"code": 10000, "data": {"binary_data_base64": [] if kind in ("url", "file", "given") else [picture],
                                         "image_urls": urls}}
        if kind == "nodata":
            reply = {"code": 50400, "message": "refused"}
        # Leading text before the object, as some gateways send.
        self.answer(200, (")]}'\n" + json.dumps(reply)).encode())


server = ThreadingHTTPServer(("127.0.0.1", PORT), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(CERT, KEY)
server.socket = context.wrap_socket(server.socket, server_side=True)
print("listening", flush=True)
server.serve_forever()
