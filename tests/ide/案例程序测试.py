#!/usr/bin/env python3
"""Runs each example program that ships with the IDE through ZQ虚拟机.exe (under the emulator):
with the script arguments "run 自测" an example runs its simulation for a few seconds and ends
itself. The run must succeed, print its marker line and no error line.

With --frames only the examples listed in FRAMES run, with one more argument: the file their first
frame is saved to, read back from the screen. Its pixels are then checked against the example's
file in 案例首帧/ (the format of the program tests' NAME.pixels; its first line names the picture)."""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(HERE, "..", "programs"))
from 图片检查 import check_pixels  # noqa: E402

# Example file (below examples/) and a line its self-test prints.
EXAMPLES = [
    ("仿真案例/平抛运动/平抛运动.zq", "落地: 初速度 "),
    ("仿真案例/水电解/水电解.zq", "体积比 氢气:氧气 = "),
    ("仿真案例/电路动态/电路动态.zq", "开关闭合: 电流 0.5 安"),
    ("3D案例/方块拼图.zq", "拼图完成: 共 6 步"),
]

# Example file and the pixel checks of its first frame.
FRAMES = {
    "仿真案例/水电解/水电解.zq": "案例首帧/水电解.pixels",
}


def picture_name(pixels):
    """The picture the first non-comment line of a pixels file names."""
    for line in pixels.split("\n"):
        line = line.split("#")[0].strip()
        if line:
            return line.split()[0]
    raise ValueError("the pixels file names no picture")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--vm", required=True)
    ap.add_argument("--examples", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--frames", action="store_true", help="only the examples with first-frame checks")
    a = ap.parse_args()
    os.makedirs(a.work, exist_ok=True)
    emu = [a.emulator] if a.emulator else []
    failed = []
    for name, marker in EXAMPLES:
        if a.frames and name not in FRAMES:
            continue
        path = os.path.join(a.examples, name)
        args = [a.vm, path, "run", "自测"]
        pixels = None
        if a.frames:
            with open(os.path.join(HERE, FRAMES[name]), encoding="utf-8") as f:
                pixels = f.read()
            picture = picture_name(pixels)
            if os.path.exists(os.path.join(a.work, picture)):
                os.remove(os.path.join(a.work, picture))  # an earlier run's picture proves nothing
            args.append(picture)
        try:
            r = subprocess.run(emu + args, cwd=a.work, capture_output=True, timeout=120)
        except subprocess.TimeoutExpired:
            failed.append("%s: did not end" % name)
            continue
        out = r.stdout.decode("utf-8", "replace")
        err = r.stderr.decode("utf-8", "replace")
        lines = out.splitlines() + err.splitlines()
        errors = [l for l in lines if l.startswith("错误") or "[错误]" in l or "异常" in l]
        if r.returncode != 0 or '"成功": true' not in out or errors or not any(l.startswith(marker) for l in lines):
            failed.append("%s: exit %d, errors %r\n%s\n%s" % (name, r.returncode, errors, out[-2000:], err[-1000:]))
        elif pixels is not None:
            failed += ["%s: %s" % (name, p) for p in check_pixels(pixels, a.work)]
    for f in failed:
        sys.stdout.write(f + "\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
