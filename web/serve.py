#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 only, and stops by itself once no
request has come for --idle seconds (and after --lifetime seconds at most).

    python3 web/serve.py [--dir build-web] [--port 0] [--idle 1800] [--lifetime 0]

Prints the page's address on its first line (port 0 picks a free port)."""
import argparse
import functools
import http.server
import sys
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}

    def end_headers(self):
        # A rebuilt page must never come from the browser's cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass

    def handle_one_request(self):
        self.server.last_request = time.monotonic()
        super().handle_one_request()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", default="build-web")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--idle", type=float, default=1800)
    parser.add_argument("--lifetime", type=float, default=0)
    options = parser.parse_args()

    handler = functools.partial(Handler, directory=options.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    server.daemon_threads = True
    server.last_request = time.monotonic()
    started = time.monotonic()
    print(f"http://127.0.0.1:{server.server_address[1]}/dressup.html", flush=True)

    def watch():
        while True:
            time.sleep(0.5)
            now = time.monotonic()
            if now - server.last_request > options.idle or (options.lifetime and now - started > options.lifetime):
                server.shutdown()
                return

    threading.Thread(target=watch, daemon=True).start()
    try:
        server.serve_forever(poll_interval=0.25)
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
