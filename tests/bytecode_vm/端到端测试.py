#!/usr/bin/env python3
"""End to end: NAME.zq compiled by the VM program (-compile), run on the bytecode VM through
`zq_dump v2`, and compared with what the tree interpreter prints for the same source.

The VM program's run prints its banner, a log and a result block; the program's own output is what
stands between the two "=====" rules. zq_dump v2 prints the program's output, then "最后错误: ..."
and "结果: ..." lines, which must say the run succeeded without an error.
"""
import argparse
import os
import shutil
import subprocess
import sys

RULE = "=" * 40


def run(cmd, cwd, env=None):
    r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=300)
    return r.returncode, r.stdout.decode("utf-8", errors="replace").replace("\r\n", "\n"), \
        r.stderr.decode("utf-8", errors="replace")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--vm", required=True)
    p.add_argument("--dump", required=True)
    p.add_argument("--emulator")
    p.add_argument("--case", required=True)
    p.add_argument("--work", required=True)
    a = p.parse_args()
    pre = [a.emulator] if a.emulator else []

    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    name = os.path.basename(a.case)
    shutil.copy(a.case, os.path.join(a.work, name))
    stem = os.path.splitext(name)[0]
    zqe = stem + ".zqe"

    code, out, err = run(pre + [a.vm, "-compile", name, "-out", zqe], a.work)
    if code != 0 or not os.path.exists(os.path.join(a.work, zqe)):
        print("compile failed (%d):\n%s\n%s" % (code, out, err))
        return 1

    code, vm_out, err = run(pre + [a.dump, "v2", zqe], a.work)
    lines = vm_out.split("\n")
    if len(lines) < 3 or lines[-3:] != ["最后错误: ", "结果: true", ""]:
        print("bytecode VM run failed (%d):\n%s\n%s" % (code, vm_out, err))
        return 1
    vm_prints = "\n".join(lines[:-3])

    env = dict(os.environ)
    env["ZQ_禁用字节码"] = "1"
    code, tree_out, err = run(pre + [a.vm, name], a.work, env)
    parts = tree_out.split(RULE + "\n")
    if code != 0 or len(parts) < 3:
        print("tree interpreter run failed (%d):\n%s\n%s" % (code, tree_out, err))
        return 1
    tree_prints = parts[1].rstrip("\n")

    if vm_prints != tree_prints:
        print("bytecode VM:\n%s\n--- tree interpreter:\n%s" % (vm_prints, tree_prints))
        return 1
    if not vm_prints:
        print("the program printed nothing")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
