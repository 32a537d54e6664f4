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

    routes = {}  # path prefix -> function(path) returning (status, body bytes, content type)

    def do_GET(self):
        for prefix, answer in self.routes.items():
            if self.path.startswith(prefix):
                status, body, ctype = answer(self.path)
                self.send_response(status)
                self.send_header("Content-Type", ctype)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
        super().do_GET()

    def end_headers(self):
        # Every build replaces the files; the service worker keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


def make_server(directory, port, routes=None):
    """A server of `directory`; `routes` (tests only) answers some paths from code instead."""
    handler_class = type("RoutedHandler", (Handler,), {"routes": dict(routes or {})})
    handler = functools.partial(handler_class, directory=directory)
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
