#!/usr/bin/env python3
"""A flight-list hub that is not the project's own, for whole_process.sh.

It answers GET /v1/flights the way a plain production server would: every answer (head and
body) leaves in one write, on a keep-alive connection with TCP_NODELAY, gzip bodies rendered
at start. The rows are full list rows, made from the first row of the test hub's list fixture.

    list_hub.py FIXTURE KEY [--rows N] [--delay MS] [--pad CHARS]

Prints its base URL on the first line, then serves until killed. Every page is served for any
window: the bench asks for one window only. With --pad every row carries a member "pad" of that
many characters, for pages of many MiB (41000 with 2,000 rows: ten pages of 8 MiB).
"""

import argparse
import copy
import datetime
import gzip
import http.server
import json
import sys
import time
import urllib.parse
import uuid

BASE_TIME = datetime.datetime(2030, 1, 1, tzinfo=datetime.timezone.utc)
PHASES = ("scheduled", "pre_flight", "airborne", "arrived")


def rfc3339(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


def make_rows(template, count, pad):
    rows = []
    for i in range(count):
        row = copy.deepcopy(template)
        departure = BASE_TIME + datetime.timedelta(seconds=40 * i)
        row.update({
            "id": str(uuid.UUID(int=0x67E5504410B1426F9247 << 48 | i)),
            "std": rfc3339(departure),
            "sta": rfc3339(departure + datetime.timedelta(hours=2)),
            "flight_number": "ZZ%d" % (100 + i),
            "released": i % 2 == 0,
            "phase": PHASES[i % len(PHASES)],
            "halvo_id": 100000 + i,
            "exceptions_critical": i % 3,
            "exceptions_warn": i % 5,
        })
        if pad:
            row["pad"] = "x" * pad
        rows.append(row)
    return rows


class Pages:
    """Answer bodies by (page, per_page), plain and gzipped, rendered once."""

    def __init__(self, rows):
        self.rows = rows
        self.cache = {}

    def body(self, page, per_page, gzipped):
        key = (page, per_page)
        if key not in self.cache:
            total = len(self.rows)
            total_pages = (total + per_page - 1) // per_page
            start = (page - 1) * per_page
            document = {
                "flights": self.rows[start:start + per_page],
                "pagination": {"page": page, "per_page": per_page, "total": total, "total_pages": total_pages},
            }
            text = json.dumps(document, separators=(",", ":")).encode()
            self.cache[key] = (text, gzip.compress(text, compresslevel=6))
        return self.cache[key][1 if gzipped else 0]


def handler_for(pages, key, delay):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        disable_nagle_algorithm = True

        def log_message(self, *args):
            pass

        def answer(self, status, body, gzipped=False):
            head = ["HTTP/1.1 %d %s" % (status, self.responses[status][0]),
                    "Content-Type: application/json",
                    "Content-Length: %d" % len(body)]
            if gzipped:
                head.append("Content-Encoding: gzip")
            self.wfile.write(("\r\n".join(head) + "\r\n\r\n").encode() + body)

        def do_GET(self):
            if delay:
                time.sleep(delay / 1000)
            url = urllib.parse.urlsplit(self.path)
            if self.headers.get("Authorization") != "Bearer " + key:
                return self.answer(401, b'{"detail":"invalid API key"}')
            if url.path != "/v1/flights":
                return self.answer(404, b"")
            query = urllib.parse.parse_qs(url.query)
            try:
                page = max(1, int(query.get("page", ["1"])[0]))
                per_page = min(200, max(1, int(query.get("per_page", ["50"])[0])))
            except ValueError:
                return self.answer(400, b'{"detail":"page and per_page are numbers"}')
            gzipped = "gzip" in self.headers.get("Accept-Encoding", "")
            self.answer(200, pages.body(page, per_page, gzipped), gzipped)

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("fixture", help="a flight-list answer whose first row is the row form")
    parser.add_argument("key", help="the tenant key the hub accepts")
    parser.add_argument("--rows", type=int, default=2000)
    parser.add_argument("--delay", type=int, default=0, help="milliseconds before each answer")
    parser.add_argument("--pad", type=int, default=0, help="characters of a member \"pad\" in every row")
    args = parser.parse_args()
    with open(args.fixture) as fixture:
        template = json.load(fixture)["flights"][0]
    pages = Pages(make_rows(template, args.rows, args.pad))
    for page in range(1, (args.rows + 199) // 200 + 1):
        pages.body(page, 200, True)
    # A backlog like a production server's: with Python's 5, a client opening ten connections
    # at once waits a second for the SYNs that were dropped.
    http.server.ThreadingHTTPServer.request_queue_size = 128
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler_for(pages, args.key, args.delay))
    server.daemon_threads = True
    print("http://127.0.0.1:%d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
