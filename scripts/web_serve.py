#!/usr/bin/env python3
"""Serves a built build-web/ on the loopback address: scripts/web --serve, and the browser test.

Usage: web_serve.py DIR PORT   (PORT 0 picks a free one and prints it)
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        # Every build replaces the files; the service worker keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


def make_server(directory, port):
    handler = functools.partial(Handler, directory=directory)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    server = make_server(sys.argv[1], int(sys.argv[2]))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
