#!/usr/bin/env python3
"""Serves a static site on one address, as a web host would serve fqtype's page.

    python3 tools/web/serve.py --directory SITE [--port N] [--bind ADDRESS]

Every file goes with its proper content type (a WebAssembly module must be served as
application/wasm for the browser to compile it while it downloads); text, scripts, the
module and fonts are sent gzip-compressed to a browser that accepts it, compressed once
per file version and kept in memory. Every response asks the browser to check for a newer
version before it uses its copy, so a new build is seen on the next load. Port 0 takes a
free port; the first line printed names the address ("... port N" as well, for scripts).

A browser that accepts Brotli gets it in place of gzip (a fifth less for the module): the
file's ".br" copy beside it when the build made one that is as new (`brotli` at its best
takes seconds for the module), else compressed here by Debian's `brotli` program when it
is installed; without either every browser gets gzip.
"""

import argparse
import email.utils
import gzip
import http.server
import os
import shutil
import subprocess
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".ttf": "font/ttf",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".css": "text/css; charset=utf-8",
}
# Types that shrink when compressed; pictures and archives are compressed already.
COMPRESSED = {".html", ".js", ".mjs", ".wasm", ".data", ".ttf", ".json", ".webmanifest", ".svg",
              ".txt", ".css"}


BROTLI = shutil.which("brotli")


def brotli_compress(data):
    return subprocess.run([BROTLI, "--quality=11", "--stdout", "-"], input=data,
                          stdout=subprocess.PIPE, check=True).stdout


ENCODERS = {
    "br": brotli_compress,
    "gzip": lambda data: gzip.compress(data, compresslevel=9, mtime=0),
}


def accepted_encoding(header):
    """The best encoding that the browser's Accept-Encoding names and this server makes."""
    names = {part.split(";")[0].strip().lower() for part in header.split(",")}
    if BROTLI and "br" in names:
        return "br"
    return "gzip" if "gzip" in names else None


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)
    # (path, size, modification time, encoding) -> the compressed body of that version.
    compressed = {}
    # Held while a body is compressed, so that requests at once for a file compress it once.
    compressing = threading.Lock()

    def handle(self):
        # A browser that closes a page mid-download is no error of the server's.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    # Set by --log-requests: a line on standard output for every file sent.
    log_requests = False

    def note(self, status, size):
        if Handler.log_requests:
            print(f"request {self.path.split('?')[0]} {status} {size}", flush=True)

    def send_head(self):
        head = self.send_file_head()
        if head is not None and Handler.log_requests:
            self.note(200, os.fstat(head.fileno()).st_size)
        return head

    def send_file_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1].lower()
        encoding = accepted_encoding(self.headers.get("Accept-Encoding", ""))
        if not (encoding and extension in COMPRESSED and os.path.isfile(path)):
            return super().send_head()
        status = os.stat(path)
        modified = email.utils.formatdate(status.st_mtime, usegmt=True)
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            self.note(304, 0)
            return None
        body = self.compressed_body(path, status, encoding)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        self.note(200, len(body))
        return None

    @staticmethod
    def compressed_body(path, status, encoding):
        key = (path, status.st_size, status.st_mtime_ns, encoding)
        with Handler.compressing:
            body = Handler.compressed.get(key)
            if body is not None:
                return body
            made = path + ".br"
            if encoding == "br" and os.path.isfile(made) and os.stat(made).st_mtime_ns >= status.st_mtime_ns:
                with open(made, "rb") as source:
                    body = source.read()
            else:
                with open(path, "rb") as source:
                    body = ENCODERS[encoding](source.read())
            Handler.compressed = {k: v for k, v in Handler.compressed.items()
                                  if k[0] != path or k[1:3] == key[1:3]}
            Handler.compressed[key] = body
            return body

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serves a static site (fqtype's page).")
    parser.add_argument("--directory", required=True, help="the site's folder")
    parser.add_argument("--port", type=int, default=8080, help="0 takes a free port")
    parser.add_argument("--bind", default="127.0.0.1", help="the address to listen on")
    parser.add_argument("--log-requests", action="store_true",
                        help="print a line for every file sent: request PATH STATUS BYTES")
    options = parser.parse_args()
    if not os.path.isdir(options.directory):
        parser.error(f"no such folder: {options.directory}")
    directory = os.path.abspath(options.directory)
    Handler.log_requests = options.log_requests

    class SiteHandler(Handler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=directory, **kwargs)

    try:
        server = http.server.ThreadingHTTPServer((options.bind, options.port), SiteHandler)
    except OSError as error:
        sys.exit(f"serve.py: cannot listen on {options.bind}:{options.port}: {error.strerror}")
    port = server.server_address[1]
    print(f"serving http://{options.bind}:{port}/ (port {port}; Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
