#!/usr/bin/env python3
"""Packed mode of ZQIDE.exe end to end (under wine): ZQIDE.exe packed with a source by
`zq_dump pack` runs the source in a console instead of the IDE; ide_driver --packed reads that
console, releases its final "pause" through the console's input and reports the exit code."""
import argparse
import json
import os
import shutil
import subprocess
import sys

HEAD = "=== ZQ自包含程序 ===\n作者: Lumo工具链\n\n"
PAUSE = "Press any key to continue...\n"
CASES = [
    # name, source, option of zq_dump pack, console text, exit code
    ("好", "输出 \"你好\"\n输出 1 + 2\n", [], HEAD + "你好\n3\n\n" + PAUSE, 0),
    ("语法错", "输出 (\n", [], HEAD + "错误: 语法错误[行1:列5]: 无法解析的表达式,遇到意外的 换行 \"\n\"\n\n" + PAUSE, 0),
    ("抛出", "函数 主() {\n    抛出 \"糟\"\n}\n", [], HEAD + "错误: 未捕获的Lumo异常(行2): 糟\n\n" + PAUSE, 0),
    ("无源码", "输出 1\n", ["仅类型2"], HEAD + "错误: 无嵌入源码\n" + PAUSE, 1),
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--ide", required=True)
    ap.add_argument("--dump", required=True)
    ap.add_argument("--driver", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--emulator", required=True)
    a = ap.parse_args()
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    failures = []
    for name, source, option, console, code in CASES:
        src = os.path.join(a.work, name + ".zq")
        with open(src, "wb") as f:
            f.write(source.encode("utf-8"))
        exe = os.path.join(a.work, "打包" + name + ".exe")
        subprocess.run([a.emulator, a.dump, "pack", a.ide, src, exe] + option, check=True, timeout=120,
                       capture_output=True)
        r = subprocess.run([a.emulator, a.driver, "--packed", "Z:" + os.path.abspath(exe).replace("/", "\\")],
                           capture_output=True, timeout=120)
        lines = [json.loads(l) for l in r.stdout.decode("utf-8").splitlines() if l.startswith("{")]
        want = [{"console": console}, {"exit": code}]
        if lines != want:
            failures.append("%s: got %r, want %r" % (name, lines, want))
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
