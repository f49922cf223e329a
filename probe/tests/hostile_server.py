#!/usr/bin/env python3
"""A web server on 127.0.0.1 that misbehaves on purpose, for the probe's tests.

    hostile_server.py PORT DIR LIFETIME

Files of DIR are served as they are, and these paths misbehave:
  /loop/N          redirects to /loop/N+1 without end
  /hop/N           redirects to /hop/N-1, and /hop/0 serves DIR/hop.dat
  /to?URL          redirects to URL (percent-encoded)
  /slow            waits 30 s before its headers, then serves a newer version
  /trickle         sends its headers, then one byte a second, 40 bytes in all

The redirects take turns between the three forms of a Location (absolute path, relative path,
whole address), so that each is followed. Every request line goes to stdout. The server ends by
itself after LIFETIME seconds, and so does every handler still running.
"""
import http.server
import os
import sys
import threading
import time
import urllib.parse

PORT = int(sys.argv[1])
ROOT = sys.argv[2]
LIFETIME = float(sys.argv[3])
SLOW_SECONDS = 30
TRICKLE = b"1.3\n" + b"#" * 36


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=ROOT, **kwargs)

    def log_message(self, fmt, *args):
        pass

    def redirect(self, number, family):
        forms = ["/%s/%d" % (family, number), "%d" % number,
                 "http://127.0.0.1:%d/%s/%d" % (PORT, family, number)]
        self.send_location(forms[number % 3])

    def send_location(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        print("GET " + self.path, flush=True)
        try:
            return self.answer()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the probe gave up first

    def answer(self):
        parts = self.path.split("/")
        if len(parts) == 3 and parts[1] == "loop" and parts[2].isdigit():
            return self.redirect(int(parts[2]) + 1, "loop")
        if len(parts) == 3 and parts[1] == "hop" and parts[2].isdigit():
            n = int(parts[2])
            if n > 0:
                return self.redirect(n - 1, "hop")
            self.path = "/hop.dat"
        elif self.path.startswith("/to?"):
            return self.send_location(urllib.parse.unquote(self.path[4:]))
        elif self.path == "/slow":
            time.sleep(SLOW_SECONDS)
            return self.send_body(b"1.3\n")
        elif self.path == "/trickle":
            self.send_response(200)
            self.send_header("Content-Length", str(len(TRICKLE)))
            self.end_headers()
            for i in range(len(TRICKLE)):
                self.wfile.write(TRICKLE[i:i + 1])
                self.wfile.flush()
                time.sleep(1)
            return
        return super().do_GET()

    def send_body(self, body):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", PORT), Handler)
server.daemon_threads = True
threading.Thread(target=server.serve_forever, daemon=True).start()
time.sleep(LIFETIME)
os._exit(0)
