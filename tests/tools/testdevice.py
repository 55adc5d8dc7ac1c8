#!/usr/bin/env python3
"""A TCP test device: greets the program, prints every line it receives and sends key and dial events.

By hand:  testdevice.py --port 18619 --vid 0x6603 --pid 0x1014 --id TEST-1 [--reconnect]
then type commands on standard input: "down L", "up L", "click L", "press L [V]",
"rotate L D [flag]", or a raw JSON line; --reconnect greets the program again after it restarted. From Python: TestDevice(port, vid, pid, id).
"""

import argparse
import json
import select
import socket
import sys
import time


class TestDevice:
    def __init__(self, port, vid, pid, device_id, host="127.0.0.1", timeout=5.0, wait=0.0):
        # A program started a moment ago listens once it is up: wait seconds for it.
        deadline = time.monotonic() + wait
        while True:
            try:
                self.sock = socket.create_connection((host, port), timeout=timeout)
                break
            except ConnectionRefusedError:
                if time.monotonic() >= deadline:
                    raise
                time.sleep(0.2)
        self.buffer = b""
        self.send({"event": "hello", "vid": vid, "pid": pid, "deviceId": device_id})

    def send(self, message):
        line = message if isinstance(message, (bytes, str)) else json.dumps(message, separators=(",", ":"))
        if isinstance(line, str):
            line = line.encode("utf-8")
        self.sock.sendall(line + b"\n")

    def key_down(self, location):
        self.send({"event": "keyDown", "key": location})

    def key_up(self, location):
        self.send({"event": "keyUp", "key": location})

    def key_click(self, location):
        self.send({"event": "keyClick", "key": location})

    def dial_press(self, location, value=1):
        self.send({"event": "dialPress", "key": location, "value": value})

    def dial_rotate(self, location, direction, flag=False):
        self.send({"event": "dialRotate", "key": location, "direction": direction, "flag": flag})

    def read_line(self, timeout=5.0):
        """The next received line as text, or None at the time limit or when the program closed."""
        deadline = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.sock], [], [], left)
            if not ready:
                return None
            chunk = self.sock.recv(65536)
            if not chunk:
                return None
            self.buffer += chunk
        line, _, self.buffer = self.buffer.partition(b"\n")
        return line.decode("utf-8")

    def read_event(self, event, timeout=5.0):
        """The next received message whose "event" is event, skipping others; None when none came."""
        deadline = time.monotonic() + timeout
        while True:
            line = self.read_line(max(0.0, deadline - time.monotonic()))
            if line is None:
                return None
            message = json.loads(line)
            if message.get("event") == event:
                return message

    def close(self):
        self.sock.close()


def command_message(words):
    if not words:
        return None
    name, args = words[0], [int(w) for w in words[1:3] if w.lstrip("-").isdigit()]
    if name == "down" and args:
        return {"event": "keyDown", "key": args[0]}
    if name == "up" and args:
        return {"event": "keyUp", "key": args[0]}
    if name == "click" and args:
        return {"event": "keyClick", "key": args[0]}
    if name == "press" and args:
        return {"event": "dialPress", "key": args[0], "value": args[1] if len(args) > 1 else 1}
    if name == "rotate" and len(args) > 1:
        flag = len(words) > 3 and words[3].lower() in ("1", "true", "yes")
        return {"event": "dialRotate", "key": args[0], "direction": args[1], "flag": flag}
    return None


def serve(device, sources):
    """Prints what the program sends and sends the commands typed, until the program closes."""
    device.sock.setblocking(False)
    while True:
        ready, _, _ = select.select([device.sock] + sources, [], [])
        if device.sock in ready:
            try:
                chunk = device.sock.recv(65536)
            except BlockingIOError:
                continue
            if not chunk:
                return
            device.buffer += chunk
            while b"\n" in device.buffer:
                line, _, device.buffer = device.buffer.partition(b"\n")
                print(line.decode("utf-8", "replace"), flush=True)
        if sys.stdin in ready:
            text = sys.stdin.readline()
            if not text:
                sources.remove(sys.stdin)
                continue
            text = text.strip()
            message = text if text.startswith("{") else command_message(text.split())
            if message is None:
                print("commands: down L | up L | click L | press L [V] | rotate L D [flag] | {json}", file=sys.stderr)
                continue
            device.sock.setblocking(True)
            device.send(message)
            device.sock.setblocking(False)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=18619)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--vid", required=True, help='vendor id text, sent as it stands, e.g. "0x6603"')
    parser.add_argument("--pid", required=True, help='product id text, e.g. "0x1014"')
    parser.add_argument("--id", required=True, dest="device_id", help="device id text")
    parser.add_argument("--wait", type=float, default=30.0, help="seconds to wait for the program to listen")
    parser.add_argument("--reconnect", action="store_true",
                        help="when the program closes the connection (it quit or restarted), wait for it and greet it again")
    args = parser.parse_args()

    sources = [sys.stdin]
    while True:
        device = TestDevice(args.port, args.vid, args.pid, args.device_id, host=args.host, wait=args.wait)
        serve(device, sources)
        device.close()
        if not args.reconnect:
            print("connection closed by the program", file=sys.stderr)
            return 1
        print("connection closed by the program; waiting for it to listen again", file=sys.stderr, flush=True)


if __name__ == "__main__":
    sys.exit(main())
