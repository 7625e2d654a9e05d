#!/usr/bin/env python3
"""Peak memory of the flight list against a hub whose pages inflate far past the answer ceiling.

The hub answers page 1 after a pause (so the later pages are asked at once) and announces ten
pages; every later page is about 1 MB of gzip that inflates to 1 GiB of spaces. Each kelvra
given is run as `flights`, `--json flights` and the board (`tui`, in tmux, until its list
shows the failure); the figure is the process's peak resident set (ru_maxrss, VmHWM).

    answer_ceiling_rss.py KELVRA [KELVRA ...]

Every run should end with exit 1 and "larger than"; the target is a peak under 200 MB.
Measured (8 cores, shared): before the shared ceiling 591-685 MB `flights`, 641-731 MB
`--json flights`, 722-791 MB the board; after it 95-148, 108-123 and 91-101 MB.
Measured (15 cores, load 5-14): with one shared ceiling 94-161 MB `flights`, 101-114 MB
`--json flights`, 100-146 MB the board; with the page read next under the ceiling, the pages
ahead under half of it and large blocks handed back when freed 77-84, 77 and 90-102 MB
(a room of a whole ceiling without handing blocks back: up to 203, 219 and 223 MB).
"""

import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

KEY = "bench-key"
PAGES = 10
FIRST_PAGE_DELAY = 0.2
INFLATED = 1 << 30


def gzip_of_spaces(size):
    packer = zlib.compressobj(9, zlib.DEFLATED, 16 + 15, 9)
    block = b" " * (1 << 20)
    parts = [packer.compress(block) for _ in range(size // len(block))]
    parts.append(packer.flush())
    return b"".join(parts)


BOMB = gzip_of_spaces(INFLATED)
FIRST = (('{"flights":[],"pagination":{"page":1,"per_page":200,"total":%d,"total_pages":%d}}'
          % (PAGES * 200, PAGES)).encode())


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path != "/v1/flights" or self.headers.get("Authorization") != "Bearer " + KEY:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        page = urllib.parse.parse_qs(url.query).get("page", ["1"])[0]
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        if page == "1":
            time.sleep(FIRST_PAGE_DELAY)
            body = FIRST
        else:
            body = BOMB
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except OSError:
            pass  # the client dropped the page


class QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients drop pages: a reset connection is the point


def run_command(kelvra, args, env):
    child = subprocess.Popen([kelvra, *args, "flights", "--from", "2030-01-01", "--to", "2030-01-02"],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = child.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss // 1024, child.returncode, "larger than" in err


def run_board(kelvra, env):
    session = "kelvra-ceiling-%d" % os.getpid()
    env_words = " ".join("%s=%s" % (k, v) for k, v in env.items() if k.startswith("KELVRA_") or k == "HOME")
    pid = int(subprocess.check_output(
        ["tmux", "new-session", "-d", "-s", session, "-x", "160", "-y", "48", "-P", "-F", "#{pane_pid}",
         "exec env %s %s tui" % (env_words, kelvra)]).strip())
    seen = False
    peak = 0
    try:
        for _ in range(600):
            time.sleep(0.1)
            with open("/proc/%d/status" % pid) as status:
                peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM"))
            screen = subprocess.check_output(["tmux", "capture-pane", "-p", "-J", "-t", session]).decode()
            if "larger than" in " ".join(screen.split()):
                seen = True
                break
    finally:
        subprocess.run(["tmux", "kill-session", "-t", session], check=False)
    return peak // 1024, None, seen


def main():
    binaries = sys.argv[1:]
    if not binaries:
        sys.exit(__doc__)
    server = QuietServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    home = tempfile.mkdtemp()
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "TERM": "xterm-256color",
           "KELVRA_HUB_URL": "http://127.0.0.1:%d" % server.server_address[1], "KELVRA_API_KEY": KEY}
    print("hub: page 1 after %d ms announces %d pages; pages 2-%d are %d KB of gzip inflating to %d MiB"
          % (FIRST_PAGE_DELAY * 1000, PAGES, PAGES, len(BOMB) // 1000, INFLATED >> 20))
    try:
        for kelvra in binaries:
            for label, run in (("flights", lambda: run_command(kelvra, [], env)),
                               ("--json flights", lambda: run_command(kelvra, ["--json"], env)),
                               ("board list", lambda: run_board(kelvra, env))):
                peak, code, said = run()
                ending = "exit %s" % code if code is not None else "board"
                print("%-40s %-15s peak %5d MB  %s, %s" % (kelvra, label, peak, ending,
                                                            "\"larger than\"" if said else "NO \"larger than\""))
    finally:
        server.shutdown()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
