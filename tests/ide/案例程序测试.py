#!/usr/bin/env python3
"""Runs each example program that ships with the IDE through ZQ虚拟机.exe (under the emulator):
with the script arguments "run 自测" an example runs its simulation for a few seconds and ends
itself. The run must succeed, print its marker line and no error line."""
import argparse
import os
import subprocess
import sys

# Example file (below examples/) and a line its self-test prints.
EXAMPLES = [
    ("仿真案例/平抛运动/平抛运动.zq", "落地: 初速度 "),
    ("仿真案例/水电解/水电解.zq", "体积比 氢气:氧气 = "),
    ("仿真案例/电路动态/电路动态.zq", "开关闭合: 电流 0.5 安"),
    ("3D案例/方块拼图.zq", "拼图完成: 共 6 步"),
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--vm", required=True)
    ap.add_argument("--examples", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--emulator", default="")
    a = ap.parse_args()
    os.makedirs(a.work, exist_ok=True)
    emu = [a.emulator] if a.emulator else []
    failed = []
    for name, marker in EXAMPLES:
        path = os.path.join(a.examples, name)
        try:
            r = subprocess.run(emu + [a.vm, path, "run", "自测"], cwd=a.work, capture_output=True, timeout=120)
        except subprocess.TimeoutExpired:
            failed.append("%s: did not end" % name)
            continue
        out = r.stdout.decode("utf-8", "replace")
        err = r.stderr.decode("utf-8", "replace")
        lines = out.splitlines() + err.splitlines()
        errors = [l for l in lines if l.startswith("错误") or "[错误]" in l or "异常" in l]
        if r.returncode != 0 or '"成功": true' not in out or errors or not any(l.startswith(marker) for l in lines):
            failed.append("%s: exit %d, errors %r\n%s\n%s" % (name, r.returncode, errors, out[-2000:], err[-1000:]))
    for f in failed:
        sys.stdout.write(f + "\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
