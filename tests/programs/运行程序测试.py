#!/usr/bin/env python3
"""Runs one program test: the VM program on NAME.zq, its standard output compared with NAME.out.

Beside NAME.zq:
  NAME.out   expected standard output after the banner (the elapsed time in the result block is
             masked: a non-zero "耗时" value reads as "#", as does compile mode's millisecond count;
             a build log's time stamp reads as "[时间] "; the work directory in a printed path
             reads as "{工作目录}/")
  NAME.err   expected standard error (default: empty)
  NAME.code  expected exit code (default: 0)
  NAME.args  the VM's arguments, one per line (default: NAME.zq); "{源}" stands for NAME.zq
  NAME.runs  how many times the program runs (default 1; once with --once); every run must match:
             for programs whose fault shows only in some runs (threads still working at the end)
  NAME.modes the engine modes the case runs in, one a line (默认, _无槽, _树; default: all three),
             read by CMakeLists.txt; for the few programs whose output the engines may differ on
  NAME.pack  packed mode: the source is packed into a copy of the VM program, which then runs
             without arguments; the file holds the packer's options (e.g. "v1", "v2 篡改")
  NAME.pixels pictures the program wrote (PNG or 24-bit BMP), checked after the run: a line
             "FILE WxH" names a picture and its size, each following line "x,y RRGGBB" the colour
             of one pixel (red, green, blue; "RRGGBB~N" allows each channel to differ by up to N);
             "FILE WxH = EARLIER" also wants every pixel equal to an earlier-named picture's;
             "#" starts a comment
  NAME.server a local HTTP peer on 127.0.0.1 for the run: one line per path, the path, a tab and
             the raw answer ("\r" and "\n" written as such; the answer 回显 sends back a page of
             the request's method, path and body); in NAME.args "{端口}" stands for its port and
             "{关闭端口}" for a port where nothing listens
With --expected STEM those files are STEM.out and so on instead (the examples keep their expected
results under tests/programs/示例/). The test runs in a fresh work directory holding a copy of every file
and subfolder of the case's folder.
"""
import argparse
import difflib
import os
import re
import shutil
import socket
import socketserver
import subprocess
import sys
import threading

sys.dont_write_bytecode = True  # nothing written beside the sources
from 图片检查 import check_pixels  # noqa: E402

BANNER = "=== ZQ原生虚拟机 V1.0 ==="


def read_text(path, default=None):
    if not os.path.exists(path):
        return default
    with open(path, "rb") as f:
        return f.read().decode("utf-8", errors="replace")


def strip_banner(text):
    lines = text.split("\n")
    if lines and lines[0] == BANNER:
        lines = lines[4:]
    return "\n".join(lines)


def mask_elapsed(text):
    text = re.sub(r'("耗时": )(?!0[,\n])[^\n,]+', r"\1#", text)
    # Compile mode: its milliseconds (0 on a fast machine), and the build log's UTC time stamps.
    text = re.sub(r'("耗时": )\d+\n', r"\1#\n", text)
    text = re.sub(r"^(  耗时: )\d+( 毫秒)$", r"\1#\2", text, flags=re.MULTILINE)
    return re.sub(r"\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\] ", "[时间] ", text)


def mask_probe(text):
    # The logic thread's probe line times a callback: its milliseconds vary from run to run.
    return re.sub(r"(\[帧率探针\] 定时器回调总耗时=)\d+ms", r"\1#ms", text)


def mask_work_dir(text, work):
    # Paths the VM prints in full (the linker's log) begin with the work directory: natively as
    # is, under wine as a drive path with backslashes that may be lower-cased.
    work = os.path.abspath(work)
    forms = [work, "Z:" + work.replace("/", "\\")]
    for form in forms:
        text = re.sub(re.escape(form) + r"[\\/]", "{工作目录}/", text, flags=re.IGNORECASE)
    return text


def report(what, expected, actual):
    sys.stdout.write("== %s differs\n" % what)
    sys.stdout.writelines(difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                               "expected", "actual"))
    sys.stdout.write("\n")


def write_expected(stem, out, err, code):
    with open(stem + ".out", "wb") as f:
        f.write(out.encode("utf-8"))
    for ext, text, keep in ((".err", err, err != ""), (".code", "%d\n" % code, code != 0)):
        if keep:
            with open(stem + ext, "wb") as f:
                f.write(text.encode("utf-8"))
        elif os.path.exists(stem + ext):
            os.remove(stem + ext)


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            return data
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    while len(body) < length:
        chunk = conn.recv(4096)
        if not chunk:
            break
        body += chunk
    return head + b"\r\n\r\n" + body


def start_http_peer(peer_text):
    """A loopback HTTP peer answering each path with its canned answer; 404 for other paths."""
    answers = {}
    for line in peer_text.split("\n"):
        if "\t" in line:
            path, _, answer = line.partition("\t")
            answers[path] = answer.replace("\\r", "\r").replace("\\n", "\n").encode("utf-8")

    class Handler(socketserver.BaseRequestHandler):
        def handle(self):
            self.request.settimeout(10)
            try:
                req = read_request(self.request)
                head, _, body = req.partition(b"\r\n\r\n")
                parts = head.split(b"\r\n")[0].split(b" ")
                path = parts[1].decode("utf-8", "replace") if len(parts) > 1 else ""
                answer = answers.get(path, b"HTTP/1.1 404 Not Found\r\n\r\n")
                if answer == "回显".encode("utf-8"):
                    page = parts[0] + b" " + (parts[1] if len(parts) > 1 else b"") + b"\n" + body
                    answer = b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(page) + page
                self.request.sendall(answer)
            except OSError:
                pass

    socketserver.ThreadingTCPServer.allow_reuse_address = True
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--vm", required=True)
    ap.add_argument("--case", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--dump", default="")
    ap.add_argument("--env", action="append", default=[], help="NAME=VALUE for the VM's environment")
    ap.add_argument("--expected", default="", help="stem of the expected files when not beside the case")
    ap.add_argument("--update", action="store_true", help="write the actual results as the expected ones")
    ap.add_argument("--once", action="store_true", help="run once even when NAME.runs asks for more")
    a = ap.parse_args()

    case = os.path.abspath(a.case)
    folder, base = os.path.split(case)
    name = base[:-3]
    stem = os.path.join(folder, name)
    if a.expected:
        stem = os.path.abspath(a.expected)

    a.folder = folder
    prepare_work(a)

    env = dict(os.environ)
    for pair in a.env:
        k, _, v = pair.partition("=")
        env[k] = v
    emu = [a.emulator] if a.emulator else []

    port_args = {}
    server_text = read_text(stem + ".server")
    if server_text is not None:
        server = start_http_peer(server_text)
        closed = socket.socket()
        closed.bind(("127.0.0.1", 0))  # bound and never listening: connections are refused
        port_args = {"{端口}": str(server.server_address[1]), "{关闭端口}": str(closed.getsockname()[1])}

    vm = a.vm
    pack = read_text(stem + ".pack")
    if pack is not None:
        vm = os.path.join(a.work, name + "_packed.exe")
        cmd = emu + [a.dump, "pack", a.vm, base, vm] + pack.split()
        r = subprocess.run(cmd, cwd=a.work, env=env, capture_output=True, timeout=120)
        if r.returncode != 0:
            sys.stdout.write("packing failed: %s\n%s" % (cmd, r.stderr.decode("utf-8", "replace")))
            return 1
        os.chmod(vm, 0o755)
        args = []
    else:
        raw = read_text(stem + ".args")
        if raw is None:
            args = [base]
        else:
            args = [l.replace("{源}", base) for l in raw.split("\n") if l != ""]
            for key, value in port_args.items():
                args = [l.replace(key, value) for l in args]

    runs = 1 if a.once else int((read_text(stem + ".runs", "1") or "1").strip())
    for run in range(runs):
        ok = run_and_check(a, stem, emu, vm, args, env)
        if a.update:
            return 0
        if not ok:
            if runs > 1:
                sys.stdout.write("== in run %d of %d\n" % (run + 1, runs))
            return 1
    return 0


def prepare_work(a):
    """A fresh work folder holding the case's folder."""
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    for f in os.listdir(a.folder):
        src = os.path.join(a.folder, f)
        if os.path.isfile(src):
            shutil.copy(src, a.work)
        elif os.path.isdir(src):  # a script run from a subfolder (NAME.args) with its files
            shutil.copytree(src, os.path.join(a.work, f))


# Exit statuses of an emulator process ended by a POSIX signal (SIGKILL, SIGSEGV), as the emulator's
# script or Python reports them. A Windows program's own fault never ends that way under the
# emulator (it ends with the exception's code), so these are the emulator's own teardown failing.
EMULATOR_SIGNAL_DEATHS = (-9, -11, 137, 139)


def emulator_failure(r):
    """Why a run under the emulator says nothing about the program, or None."""
    if r.returncode == 0:
        return None
    # The VM always prints something before it can fail: nothing at all written means it never
    # started (seen once under a loaded wineserver).
    if not r.stdout and not r.stderr:
        return "the emulator started nothing (exit code %d)" % r.returncode
    # On a loaded machine the emulator's process is now and then killed as it exits, after the
    # program has finished its work.
    if r.returncode in EMULATOR_SIGNAL_DEATHS:
        return "the emulator's process died by a signal (exit code %d)" % r.returncode
    return None


def run_and_check(a, stem, emu, vm, args, env):
    """One run of the VM, its results compared with the expected ones; True when all match."""
    r = subprocess.run(emu + [vm] + args, cwd=a.work, env=env, capture_output=True, timeout=120)
    why = emulator_failure(r) if emu else None
    if why:  # the case runs once more, in a fresh work folder unless the packed VM lives there
        sys.stdout.write("note: %s; running again\n" % why)
        if not os.path.abspath(vm).startswith(os.path.abspath(a.work) + os.sep):
            prepare_work(a)
        r = subprocess.run(emu + [vm] + args, cwd=a.work, env=env, capture_output=True, timeout=120)
    out = mask_work_dir(mask_probe(mask_elapsed(strip_banner(r.stdout.decode("utf-8", errors="replace")))), a.work)
    err = mask_work_dir(r.stderr.decode("utf-8", errors="replace"), a.work)

    if a.update:
        write_expected(stem, out, err, r.returncode)
        return True

    ok = True
    want_out = read_text(stem + ".out", "")
    if out != want_out:
        report("standard output", want_out, out)
        ok = False
    want_err = read_text(stem + ".err", "")
    if err != want_err:
        report("standard error", want_err, err)
        ok = False
    pixels = read_text(stem + ".pixels")
    if pixels is not None:
        problems = check_pixels(pixels, a.work)
        if problems:
            sys.stdout.write("== pictures differ\n" + "".join(p + "\n" for p in problems))
            ok = False
    want_code = int((read_text(stem + ".code", "0") or "0").strip())
    if r.returncode != want_code:
        sys.stdout.write("== exit code %d, expected %d\n" % (r.returncode, want_code))
        ok = False
    return ok


if __name__ == "__main__":
    sys.exit(main())
