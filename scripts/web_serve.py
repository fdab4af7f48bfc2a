#!/usr/bin/env python3
"""Serves the browser build (build/web/) as a phone should get it: each file's brotli or
gzip copy when the browser takes that encoding (Content-Encoding, Vary), the game's
files (asked for as NAME?v=BUILD) kept for a year, the page, its service worker and its
manifest never kept without asking again; optionally over https with a certificate of
our own (a phone on the network needs a secure page for the service worker and tilt).

    python3 scripts/web_serve.py ROOT [--host H] [--port P] [--cert FILE --key FILE]

Only regular files inside ROOT are served (no listing, no path outside it).
"""
import argparse
import http.server
import os
import ssl
import sys
from pathlib import Path
from urllib.parse import unquote, urlsplit

TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
         '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
         '.txt': 'text/plain; charset=utf-8'}
NEVER_KEPT = {'index.html', 'sw.js', 'manifest.webmanifest', 'build.txt'}
YEAR = 365 * 24 * 3600


def encodings(header):
    """The encodings the browser takes, from its Accept-Encoding (q=0 refuses one)."""
    taken = set()
    for part in (header or '').split(','):
        fields = [f.strip() for f in part.split(';')]
        weight = 1.0
        for f in fields[1:]:
            if f.startswith('q='):
                try:
                    weight = float(f[2:])
                except ValueError:
                    weight = 0.0
        if fields[0] and weight > 0:
            taken.add(fields[0].lower())
    return taken


class Handler(http.server.BaseHTTPRequestHandler):
    root = Path('.')
    server_version = 'wingfire'

    def do_HEAD(self):
        self.serve(body=False)

    def do_GET(self):
        self.serve(body=True)

    def serve(self, body):
        url = urlsplit(self.path)
        name = unquote(url.path).lstrip('/') or 'index.html'
        file = (self.root / name).resolve()
        if self.root not in file.parents or not file.is_file() or file.suffix in ('.br', '.gz'):
            self.send_error(404)
            return
        sent, encoding = file, None
        taken = encodings(self.headers.get('Accept-Encoding'))
        for enc, suffix in (('br', '.br'), ('gzip', '.gz')):
            copy = file.with_name(file.name + suffix)
            if enc in taken and copy.is_file():
                sent, encoding = copy, enc
                break
        data = sent.read_bytes()
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(file.suffix, 'application/octet-stream'))
        self.send_header('Content-Length', str(len(data)))
        self.send_header('Vary', 'Accept-Encoding')
        if encoding:
            self.send_header('Content-Encoding', encoding)
        if file.name in NEVER_KEPT:
            self.send_header('Cache-Control', 'no-cache')
        elif 'v=' in url.query:
            self.send_header('Cache-Control', f'public, max-age={YEAR}, immutable')
        else:
            self.send_header('Cache-Control', 'public, max-age=3600')
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, fmt, *args):
        if os.environ.get('WINGFIRE_SERVE_LOG'):
            super().log_message(fmt, *args)


def main():
    p = argparse.ArgumentParser(description='serve the browser build')
    p.add_argument('root')
    p.add_argument('--host', default='0.0.0.0')
    p.add_argument('--port', type=int, default=8080)
    p.add_argument('--cert')
    p.add_argument('--key')
    a = p.parse_args()
    Handler.root = Path(a.root).resolve()
    httpd = http.server.ThreadingHTTPServer((a.host, a.port), Handler)
    scheme = 'http'
    if a.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(a.cert, a.key)
        httpd.socket = context.wrap_socket(httpd.socket, server_side=True)
        scheme = 'https'
    print(f'web: serving {Handler.root} on {scheme}://{a.host}:{a.port}', flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
