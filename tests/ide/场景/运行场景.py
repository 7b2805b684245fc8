#!/usr/bin/env python3
"""Runs one IDE scenario through ide_driver and compares its output with NAME.out.

NAME.steps holds the driver's steps; lines starting with "#!" are for this runner:
  #! 文件 NAME TEXT     a file put beside the IDE before it starts (TEXT with \\n and \\r escapes;
                       <工作区> stands for the IDE's folder, without its separator, and
                       <工作区字面> for the same inside a script's text literal: backslashes doubled)
  #! 无替身              the stand-ins of outside programs are not copied
  #! 改名 FROM TO         a stand-in copied under another name (its real one)
The fresh folder's path is written <工作区> in the output; a read file's bytes are shown as text
when they are UTF-8; crash times are masked."""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--driver", required=True)
    ap.add_argument("--ide", required=True)
    ap.add_argument("--vm", required=True)
    ap.add_argument("--packer", default="")
    ap.add_argument("--stand-ins", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--update", action="store_true")
    ap.add_argument("scenario")
    a = ap.parse_args()

    with open(a.scenario + ".steps", encoding="utf-8") as f:
        steps = f.read()
    emu = [a.emulator] if a.emulator else []
    path_arg = windows_path if a.emulator else os.path.abspath
    ide_folder = path_arg(os.path.join(a.work, "IDE工作区"))
    shutil.rmtree(a.work, ignore_errors=True)
    fixtures = os.path.join(a.work, "替身与文件")
    os.makedirs(fixtures)
    with_stand_ins = True
    for line in steps.splitlines():
        if line.startswith("#! 文件 "):
            _, _, name, text = line.split(" ", 3)
            text = text.replace("\\n", "\n").replace("\\r", "\r").replace("<工作区>", ide_folder)
            text = text.replace("<工作区字面>", ide_folder.replace("\\", "\\\\"))
            with open(os.path.join(fixtures, name), "wb") as f:
                f.write(text.encode("utf-8"))
        elif line.strip() == "#! 无替身":
            with_stand_ins = False
    if with_stand_ins:
        for name in os.listdir(a.stand_ins):
            p = os.path.join(a.stand_ins, name)
            if os.path.isfile(p) and name.endswith(".exe"):
                shutil.copy(p, os.path.join(fixtures, name))
    for line in steps.splitlines():
        if line.startswith("#! 改名 "):
            _, _, old, new = line.split(" ", 3)
            os.replace(os.path.join(fixtures, old), os.path.join(fixtures, new.strip()))

    packer = ["--packer", path_arg(a.packer)] if a.packer else []
    cmd = emu + [a.driver, "--ide", path_arg(a.ide), "--vm", path_arg(a.vm)] + packer + ["--stand-ins", path_arg(fixtures),
                 "--work", path_arg(a.work), path_arg(a.scenario + ".steps")]
    r = subprocess.run(cmd, capture_output=True, timeout=600)
    out = r.stdout.decode("utf-8", "replace")

    work = path_arg(os.path.join(a.work, "IDE工作区")) + "\\"
    lines = []
    for line in out.splitlines():
        try:
            v = json.loads(line)
        except ValueError:
            lines.append(line)
            continue
        if isinstance(v, dict) and "hex" in v:
            try:
                v = {"hex-text": bytes.fromhex(v["hex"]).decode("utf-8")}
            except UnicodeDecodeError:
                pass
        text = json.dumps(v, ensure_ascii=False)
        text = text.replace(json.dumps(work, ensure_ascii=False)[1:-1], "<工作区>")
        # ... also where a file the IDE wrote holds it as a JSON string (backslashes doubled).
        text = text.replace(json.dumps(work.replace("\\", "\\\\"), ensure_ascii=False)[1:-1], "<工作区>")
        text = text.replace(json.dumps(ide_folder, ensure_ascii=False)[1:-1], "<工作区>")
        text = re.sub(r"崩溃时间: \w+ \d+ \d{4} \d\d:\d\d:\d\d", "崩溃时间: <时间>", text)
        text = re.sub(r"窗口类注册结果: \d+", "窗口类注册结果: <原子>", text)
        # Packaging: digests, times and sizes that change with every build of the programs.
        text = re.sub(r"SM3哈希: [0-9a-f]{64}", "SM3哈希: <SM3>", text)
        text = re.sub(r"UTC时间: \d+-\d+-\d+ \d+:\d+:\d+", "UTC时间: <时间>", text)
        text = re.sub(r"(EXE大小: |资源段偏移: |资源段大小: )\d+", r"\1<数>", text)
        # The memory monitor: the process's own figures and the times of its log entries.
        text = re.sub(r"\d+( KB| MB)", r"<数>\1", text)
        text = re.sub(r"\[\d\d:\d\d:\d\d\] \[", "[<时间>] [", text)
        text = re.sub(r"\(PID:\d+\)", "(PID:<号>)", text)
        # Automation runs: their elapsed milliseconds.
        text = re.sub(r"耗时(:?)\d+毫秒", r"耗时\1<数>毫秒", text)
        lines.append(text)
    got = "\n".join(lines) + "\n"
    if a.update:
        with open(a.scenario + ".out", "w", encoding="utf-8") as f:
            f.write(got)
        return 0
    with open(a.scenario + ".out", encoding="utf-8") as f:
        want = f.read()
    if got != want:
        sys.stdout.write("scenario %s differs (exit %d)\n--- got\n%s--- want\n%s--- stderr\n%s\n" % (
            os.path.basename(a.scenario), r.returncode, got, want, r.stderr.decode("utf-8", "replace")[-3000:]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
