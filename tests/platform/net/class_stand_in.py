#!/usr/bin/env python3
"""A class server for the tests of the app's HTTP client, on 127.0.0.1:PORT.

POST /api/join {code, name} -> {token, className}; POST /api/results with the token keeps
each result once by its id and answers {accepted: [ids]}; after every batch COUNT_FILE
holds {"stored": results kept, "posts": batches taken}.
--drop-first-results keeps the first batch but closes the connection without an answer, as
a server killed mid-answer would; --refuse-results answers every batch with a 400.
"""
import argparse
import json
import os
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TOKEN = "token-of-ayse"
stored = {}
posts = 0
dropped = False
lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body):
        data = json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        global posts, dropped
        length = int(self.headers.get("Content-Length", "0"))
        body = json.loads(self.rfile.read(length) or b"null")
        if self.path == "/api/join":
            if body.get("code") != "ABCD2345":
                return self.answer(404, {"error": "Bu kodla bir sınıf yok."})
            return self.answer(200, {"token": TOKEN, "className": "9-B"})
        if self.path != "/api/results":
            return self.answer(404, {"error": "no such path"})
        if self.headers.get("Authorization") != "Bearer " + TOKEN:
            return self.answer(401, {"error": "unknown token"})
        if options.refuse_results:
            return self.answer(400, {"error": "levelI out of range"})
        with lock:
            posts += 1
            ids = []
            for result in body["results"]:
                stored.setdefault(result["id"], result)
                ids.append(result["id"])
            with open(options.count_file + ".new", "w") as count:
                json.dump({"stored": len(stored), "posts": posts}, count)
            os.replace(options.count_file + ".new", options.count_file)
            if options.drop_first_results and not dropped:
                dropped = True
                self.close_connection = True
                self.connection.shutdown(2)
                return
        self.answer(200, {"accepted": ids})


parser = argparse.ArgumentParser()
parser.add_argument("port", type=int)
parser.add_argument("count_file")
parser.add_argument("--drop-first-results", action="store_true")
parser.add_argument("--refuse-results", action="store_true")
options = parser.parse_args()
server = ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
server.serve_forever()
