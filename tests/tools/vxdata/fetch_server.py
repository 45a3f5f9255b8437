#!/usr/bin/env python3
"""The HTTP (or, with --cert and --key, HTTPS) server of the fetch tests, on 127.0.0.1 only.

It prints its port on the first line of standard output, then serves until it is killed. Every
request is appended to --log as a line "METHOD PATH?QUERY|If-None-Match|If-Modified-Since".

Paths:
  /files/NAME        the file ROOT/NAME with an ETag and a Last-Modified date; 304 when the
                     request's If-None-Match or If-Modified-Since says the copy is current
  /status/N/NAME     the status N
  /flaky/N/NAME      the status N on the first request for the path, then the file
  /stall/NAME        the headers and a tenth of the file, then nothing for a minute
  /cut/NAME          a Content-Length of the whole file and half of it, then the connection closes
  /unsized/NAME      the file without a Content-Length, the end marked by closing the connection
  /redirect/NAME     302 to /files/NAME
  /loop/NAME         302 to itself
  /gfs?dir=D&file=F  ROOT/gfs/D/F as the forecast filter serves it, or 404 when it is not there
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    seen = set()
    lock = threading.Lock()

    def log_message(self, format, *args):
        pass

    def record(self):
        line = "%s %s|%s|%s\n" % (self.command, self.path, self.headers.get("If-None-Match", ""),
                                  self.headers.get("If-Modified-Since", ""))
        with self.lock, open(self.server.log, "a") as log:
            log.write(line)

    def file_bytes(self, name):
        path = os.path.join(self.server.root, name)
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def send_body(self, status, body, headers=()):
        self.send_response(status)
        for key, value in headers:
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def not_found(self):
        self.send_body(404, b"not here\n", [("Content-Type", "text/plain")])

    def serve_file(self, name):
        body = self.file_bytes(name)
        if body is None:
            return self.not_found()
        path = os.path.join(self.server.root, name)
        modified = int(os.stat(path).st_mtime)
        etag = '"%s"' % hashlib.sha1(body).hexdigest()[:16]
        last_modified = email.utils.formatdate(modified, usegmt=True)
        validators = [("ETag", etag), ("Last-Modified", last_modified)]
        match = self.headers.get("If-None-Match")
        since = self.headers.get("If-Modified-Since")
        if match is not None:
            current = match == etag
        elif since is not None:
            try:
                current = modified <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                current = False
        else:
            current = False
        if current:
            self.send_response(304)
            for key, value in validators:
                self.send_header(key, value)
            self.end_headers()
            return
        self.send_body(200, body, validators)

    def do_GET(self):
        self.record()
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        kind, rest = parts[0], parts[1:]
        if kind == "files":
            return self.serve_file("/".join(rest))
        if kind == "status":
            return self.send_body(int(rest[0]), b"status page\n")
        if kind == "flaky":
            with self.lock:
                first = self.path not in self.seen
                self.seen.add(self.path)
            if first:
                return self.send_body(int(rest[0]), b"try again\n")
            return self.serve_file("/".join(rest[1:]))
        if kind == "redirect":
            return self.send_body(302, b"", [("Location", "/files/" + "/".join(rest))])
        if kind == "loop":
            return self.send_body(302, b"", [("Location", url.path)])
        body = self.file_bytes("/".join(rest))
        if kind in ("stall", "cut", "unsized") and body is None:
            return self.not_found()
        if kind == "stall":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 10])
            self.wfile.flush()
            time.sleep(60)
            return
        if kind == "cut":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if kind == "unsized":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True
            return
        if kind == "gfs":
            query = urllib.parse.parse_qs(url.query)
            name = os.path.join("gfs", query.get("dir", [""])[0].strip("/"),
                                query.get("file", [""])[0])
            return self.serve_file(name)
        self.not_found()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that hangs up early (over its size limit) is what some tests do


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.root = args.root
    server.log = args.log
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    sys.stdout.close()
    server.serve_forever()


if __name__ == "__main__":
    main()
