#!/usr/bin/env python3
"""Runs 网页包.zq with the VM program in a fresh folder, then reads the exported packages back with node."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ap = argparse.ArgumentParser()
ap.add_argument("--vm", required=True)
ap.add_argument("--emulator", default="")
ap.add_argument("--node", required=True)
ap.add_argument("--case", required=True)
ap.add_argument("--check", required=True)
ap.add_argument("--page", required=True)
a = ap.parse_args()

work = tempfile.mkdtemp(prefix="zq网页包_")
try:
    shutil.copy(a.case, work)
    emu = [a.emulator] if a.emulator else []
    r = subprocess.run(emu + [a.vm, os.path.basename(a.case)], cwd=work, capture_output=True, timeout=300)
    if r.returncode != 0:
        sys.stdout.write(r.stdout.decode("utf-8", "replace") + r.stderr.decode("utf-8", "replace"))
        sys.exit("the VM program failed")
    r = subprocess.run([a.node, a.check, work, a.page], capture_output=True, timeout=120)
    sys.stdout.write(r.stdout.decode("utf-8", "replace") + r.stderr.decode("utf-8", "replace"))
    sys.exit(r.returncode)
finally:
    shutil.rmtree(work, ignore_errors=True)
