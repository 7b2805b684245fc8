#!/usr/bin/env python3
"""Runs one IDE scenario through ide_driver and compares its output with NAME.out.

NAME.steps holds the driver's steps; lines starting with "#!" are for this runner:
  #! 文件 NAME TEXT     a file put beside the IDE before it starts (TEXT with \\n and \\r escapes;
                       <工作区> stands for the IDE's folder, without its separator, and
                       <工作区字面> for the same inside a script's text literal: backslashes doubled;
                       NAME may name a subfolder, as 金/a.zq)
  #! 字节 NAME HEX      the same for a file given as hexadecimal bytes (blanks between them allowed),
                       for bytes a text line cannot carry (NUL, invalid UTF-8, a lone CR)
  #! 无替身              the stand-ins of outside programs are not copied
  #! 改名 FROM TO         a stand-in copied under another name (its real one)
  #! 无虚拟机            ZQ虚拟机.exe is not put beside the IDE
  #! SM3 PATH           after the run, the delivered program PATH of the fresh folder is checked
                       against the digest the compile log printed last (see 核对交付SM3)
  #! 案例              the repository's examples folder is put beside the fresh folder, where the
                       Sorvane menu's commands look for it (..\examples from the IDE's folder)
  #! 样例程序 NAME LINES  a file of that many lines put beside the IDE: a program that meets every
                       colouring rule, about 50 bytes a line (20000 lines make 1 MB)
The fresh folder's path is written <工作区> in the output; a read file's bytes are shown as text
when they are UTF-8; crash times are masked."""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys

import 系统SM3


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# The magics of a packed program's resource trailer and of the timestamp record behind it: the first
# 16 bytes of these texts.
资源段魔数 = "CalvostraZQ资源段V1.0".encode("utf-8")[:16]
时间戳魔数 = "CalvostraZQ时间戳V1.0".encode("utf-8")[:16]


def 拆出时间戳记录(data):
    """(packed bytes, SM3 text of the record) of a file that ends with one timestamp record, read
    here on its own rather than through the IDE's reader; None when the file does not end so."""
    if len(data) < 24 or data[-16:] != 时间戳魔数:
        return None
    n = int.from_bytes(data[-24:-16], "little")
    start = len(data) - 24 - n
    if n < 44 or start < 0 or data[start:start + 16] != 时间戳魔数:
        return None
    record, pos, texts = data[start:len(data) - 24], 44, []
    for _ in range(4):  # file name, SM3, version, issuer: each a u32 length and its bytes
        if len(record) - pos < 4:
            return None
        k = int.from_bytes(record[pos:pos + 4], "little")
        texts.append(record[pos + 4:pos + 4 + k])
        pos += 4 + k
    if pos != len(record):
        return None
    return data[:start], texts[1].decode("utf-8", "replace")


def 核对交付SM3(folder, rel, printed):
    """The one-click prints the system's SM3 of the program as the packer wrote it, then appends a
    timestamp record holding that digest and writes the credential file beside it: the printed
    digest, the record's and the credential's must all be the digest of the file's bytes before the
    record (which end with the packer's resource trailer), computed here on its own (系统SM3, some
    seconds for the program's megabytes). Each check gives "一致" or what it found instead."""
    path = os.path.join(folder, *rel.split("\\"))
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return {"sm3": rel, "错误": "无此文件"}
    split = 拆出时间戳记录(data)
    if split is None:
        return {"sm3": rel, "错误": "文件末尾没有完整的时间戳记录"}
    packed, in_record = split
    系统SM3.自检()
    want = 系统SM3.摘要(packed)
    try:
        with open(os.path.splitext(path)[0] + ".zqtimestamp", encoding="utf-8") as f:
            credential = re.findall(r"^SM3哈希: (.*)$", f.read(), re.M)
    except OSError:
        credential = []
    found = {"日志": printed[-1] if printed else "缺少", "时间戳记录": in_record,
             "凭证文件": credential[0] if credential else "缺少"}
    result = {"sm3": rel, "资源段尾部": "完整" if packed.endswith(资源段魔数) else "缺少"}
    result.update({k: "一致" if v == want else v for k, v in found.items()})
    return result


# The program 样例程序 writes is the one the editor's native tests and benchmark make
# (tests/ide/support/着色样例程序.h): its header lines and the block it repeats are read from there.
def 样例程序(lines):
    """A program of that many lines (each ended by a line feed) with a numbering comment on each."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "support", "着色样例程序.h"), encoding="utf-8") as f:
        source = f.read()
    literals = lambda part: [json.loads(m) for m in re.findall(r'"(?:[^"\\]|\\.)*"', part)]
    block = literals(source[source.index("块[] = {"):source.index("};")])
    head = literals(source[source.index("std::string 文本 = "):])[0]
    text = head + "".join("%s  # 第%d行\n" % (block[(i - 2) % len(block)], i + 1) for i in range(2, lines))
    return text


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
    vm = a.vm
    sm3_checks = []
    for line in steps.splitlines():
        if line.startswith("#! 文件 "):
            _, _, name, text = line.split(" ", 3)
            text = text.replace("\\n", "\n").replace("\\r", "\r").replace("<工作区>", ide_folder)
            text = text.replace("<工作区字面>", ide_folder.replace("\\", "\\\\"))
            os.makedirs(os.path.dirname(os.path.join(fixtures, name)), exist_ok=True)
            with open(os.path.join(fixtures, name), "wb") as f:
                f.write(text.encode("utf-8"))
        elif line.startswith("#! 字节 "):
            _, _, name, digits = line.split(" ", 3)
            os.makedirs(os.path.dirname(os.path.join(fixtures, name)), exist_ok=True)
            with open(os.path.join(fixtures, name), "wb") as f:
                f.write(bytes.fromhex(digits))
        elif line.strip() == "#! 无替身":
            with_stand_ins = False
        elif line.strip() == "#! 无虚拟机":
            vm = os.path.join(fixtures, "无此虚拟机.exe")  # the driver skips a copy that fails
        elif line.startswith("#! SM3 "):
            sm3_checks.append(line[len("#! SM3 "):].strip())
        elif line.strip() == "#! 案例":
            examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "examples")
            shutil.copytree(examples, os.path.join(a.work, "examples"))
        elif line.startswith("#! 样例程序 "):
            _, _, name, lines = line.split(" ", 3)
            with open(os.path.join(fixtures, name), "wb") as f:
                f.write(样例程序(int(lines)).encode("utf-8"))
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
    cmd = emu + [a.driver, "--ide", path_arg(a.ide), "--vm", path_arg(vm)] + packer + ["--stand-ins", path_arg(fixtures),
                 "--work", path_arg(a.work), path_arg(a.scenario + ".steps")]
    r = subprocess.run(cmd, capture_output=True, timeout=600)
    out = r.stdout.decode("utf-8", "replace")

    work = path_arg(os.path.join(a.work, "IDE工作区")) + "\\"
    lines = []
    printed_sm3 = []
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
        printed_sm3 += re.findall(r"SM3哈希: ([0-9a-f]{64})", text)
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
        # The builder: its times and the project's fingerprint.
        text = re.sub(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", "<时间>", text)
        text = re.sub(r"总耗时: \d+ 毫秒", "总耗时: <数> 毫秒", text)
        text = re.sub(r"工程SM3=[0-9a-f]{64}", "工程SM3=<SM3>", text)
        # Delivery reports: the seconds in their names and texts.
        text = re.sub(r"(版本哈希归档_|归档时间: |时间戳: )\d+", r"\1<秒>", text)
        # Automation runs: their elapsed milliseconds.
        text = re.sub(r"耗时(:?)\d+毫秒", r"耗时\1<数>毫秒", text)
        # ... and the VM's result block (seconds).
        text = re.sub(r'(\\"耗时\\": )[0-9.e+-]+', r"\1<数>", text)
        lines.append(text)
    for rel in sm3_checks:
        lines.append(json.dumps(核对交付SM3(os.path.join(a.work, "IDE工作区"), rel, printed_sm3), ensure_ascii=False))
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
    # A passed scenario's folder (a copy of every program, its pictures) goes: forty of them would
    # hold more than a gigabyte. A failed one stays for a look, as does any under ZQ_KEEP_WORK.
    if not os.environ.get("ZQ_KEEP_WORK"):
        shutil.rmtree(a.work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
