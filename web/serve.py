#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 only, and stops by itself once no
request has come for --idle seconds (and after --lifetime seconds at most).

    python3 web/serve.py [--dir build-web] [--port 0] [--idle 1800] [--lifetime 0]

Prints the page's address on its first line (port 0 picks a free port).

A file's precompressed twin (NAME.br, NAME.gz, written by the build) is sent
in its place to a browser that accepts that encoding, as long as the twin is
not older than the file. Every answer carries an ETag of the content, so a
browser revalidating an unchanged file gets a bodiless 304. The page and its
service worker are always revalidated; a name carrying a content hash
(name.0123abcd....ext) never changes and may be kept for a year."""
import argparse
import functools
import hashlib
import http.server
import os
import re
import sys
import threading
import time

# Twins in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
HASHED_NAME = re.compile(r"\.[0-9a-f]{16,}\.[a-z0-9]+$")
LONG_LIVED = "public, max-age=31536000, immutable"


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    names = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q="):
            try:
                if float(q[2:]) == 0:
                    continue
            except ValueError:
                continue
        names.add(name.strip().lower())
    return names


class Digests:
    """Content digests of served files, kept while a file is unchanged."""

    def __init__(self):
        self.known = {}
        self.lock = threading.Lock()

    def of(self, path, stat):
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self.lock:
            if key in self.known:
                return self.known[key]
        digest = hashlib.sha256()
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
        value = digest.hexdigest()[:32]
        with self.lock:
            self.known[key] = value
        return value


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}
    digests = Digests()

    def log_message(self, format, *args):
        pass

    def handle_one_request(self):
        self.server.last_request = time.monotonic()
        super().handle_one_request()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) or path.endswith("/") or not os.path.isfile(path):
            return super().send_head()
        encoding, served = self.twin(path)
        stat = os.stat(served)
        tag = f'"{self.digests.of(served, stat)}"'
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_caching(path, tag)
            self.end_headers()
            return None
        f = open(served, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_caching(path, tag)
        self.end_headers()
        return f

    def twin(self, path):
        """The encoding and file to send for `path`: a fresh precompressed
        twin the browser accepts, else the file itself."""
        allowed = accepted(self.headers.get("Accept-Encoding"))
        mtime = os.stat(path).st_mtime_ns
        for encoding, suffix in ENCODINGS:
            candidate = path + suffix
            if encoding in allowed and os.path.isfile(candidate) and os.stat(candidate).st_mtime_ns >= mtime:
                return encoding, candidate
        return None, path

    def send_caching(self, path, tag):
        self.send_header("ETag", tag)
        if any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        long_lived = HASHED_NAME.search(os.path.basename(path))
        self.send_header("Cache-Control", LONG_LIVED if long_lived else "no-cache")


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
