#!/usr/bin/env python3
"""Runs the packer program end to end: usage, failures, a successful packing (its lines, the file's
layout) and the packed VM program started without arguments, which must run the embedded source."""
import argparse
import os
import shutil
import struct
import subprocess
import sys

BANNER = ["=== ZQ原生打包器 V1.0 ===", "将ZQ源码打包成自包含EXE", ""]
MAGIC = b"CalvostraZQ" + "资源".encode("utf-8")[:5]
failures = []


def check(what, cond, detail=""):
    if not cond:
        failures.append("%s %s" % (what, detail))


def run(emu, cmd, cwd):
    r = subprocess.run(emu + cmd, cwd=cwd, capture_output=True, timeout=240)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--packer", required=True)
    ap.add_argument("--vm", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--emulator", default="")
    a = ap.parse_args()
    emu = [a.emulator] if a.emulator else []
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    w = a.work
    vm = os.path.join(w, "ZQ虚拟机.exe")
    shutil.copy(a.vm, vm)
    source = "\ufeff输出 \"打包运行\" + 1\n".encode("utf-8")
    with open(os.path.join(w, "程序.zq"), "wb") as f:
        f.write(source)
    open(os.path.join(w, "空.zq"), "wb").close()
    usage = BANNER + ["用法: ZQ打包器.exe <虚拟机.exe> <源码.zq> <输出.exe>",
                      "示例: ZQ打包器.exe ZQ虚拟机.exe 程序.zq 程序.exe", ""]

    for args in ([], ["ZQ虚拟机.exe", "程序.zq"]):
        code, out, err = run(emu, [a.packer] + args, w)
        check("usage %s" % args, (code, out.split("\n"), err) == (1, usage, ""), repr((code, out, err)))

    paths = ["虚拟机: ZQ虚拟机.exe", "源码文件: 空.zq", "输出EXE: 出.exe", ""]
    code, out, err = run(emu, [a.packer, "ZQ虚拟机.exe", "空.zq", "出.exe"], w)
    check("empty source", (code, out.split("\n"), err) == (1, BANNER + paths + [""], "错误: 无法读取源码文件\n"),
          repr((code, out, err)))
    check("empty source leaves no file", not os.path.exists(os.path.join(w, "出.exe")))

    code, out, err = run(emu, [a.packer, "缺.exe", "程序.zq", "出.exe"], w)
    want = BANNER + ["虚拟机: 缺.exe", "源码文件: 程序.zq", "输出EXE: 出.exe", "",
                     "源码大小: %d 字节" % len(source), "开始打包...", ""]
    check("missing VM", (code, out.split("\n"), err) == (1, want, "错误: 未添加虚拟机二进制\n打包失败\n"),
          repr((code, out, err)))
    check("missing VM leaves no file", not os.path.exists(os.path.join(w, "出.exe")))

    code, out, err = run(emu, [a.packer, "ZQ虚拟机.exe", "程序.zq", "缺目录/出.exe"], w)
    check("unwritable output", code == 1 and err == "打包失败\n", repr((code, out, err)))

    V, S = os.path.getsize(vm), len(source)
    code, out, err = run(emu, [a.packer, "ZQ虚拟机.exe", "程序.zq", "打包程序.exe"], w)
    want = BANNER + ["虚拟机: ZQ虚拟机.exe", "源码文件: 程序.zq", "输出EXE: 打包程序.exe", "",
                     "源码大小: %d 字节" % S, "开始打包...", "打包成功: 打包程序.exe",
                     "EXE大小: %d 字节" % (V + S + 68), "资源段偏移: %d" % V, "资源段大小: %d 字节" % (S + 44),
                     "", "=== 打包完成 ===", "输出文件: 打包程序.exe", "可直接双击运行,无需安装,无需Python", ""]
    check("success", (code, out.split("\n"), err) == (0, want, ""), repr((code, out, err)))
    packed_path = os.path.join(w, "打包程序.exe")
    with open(packed_path, "rb") as f:
        packed = f.read()
    check("size", len(packed) == V + S + 68, str(len(packed)))
    check("trailer", packed[-16:] == MAGIC and struct.unpack("<Q", packed[-24:-16])[0] == V)
    with open(vm, "rb") as f:
        check("image unchanged", packed[:V] == f.read())
    block = packed[V:-24]
    check("block", block[:16] == MAGIC and struct.unpack("<II", block[16:24]) == (1, 1))
    name = "主程序.zq".encode("utf-8")
    check("entry", block[24:28] == struct.pack("<I", len(name)) and block[28:40] == name
          and struct.unpack("<I", block[40:44])[0] == S)
    check("scrambled data", bytes(b ^ 0x5A for b in block[44:]) == source)

    os.chmod(packed_path, 0o755)
    code, out, err = run(emu, [packed_path], w)
    check("packed program runs its source",
          code == 0 and "检测到自包含模式,读取嵌入源码..." in out and "嵌入源码大小: %d 字节" % S in out
          and "\n打包运行1\n" in out, repr((code, out, err)))

    # The modules the source imports travel with it, found beside it or in the current directory,
    # and the packed program, started elsewhere, links them from its own entries.
    os.makedirs(os.path.join(w, "金"))
    with open(os.path.join(w, "金", "加密.zq"), "wb") as f:
        f.write("函数 加密(x) {\n    返回 x * 7 + 3\n}\n".encode("utf-8"))
    with open(os.path.join(w, "模块程序.zq"), "wb") as f:
        f.write("引入 金.加密\n引入 标准.基础\n输出 \"加密结果: \" + 到文本(加密(5))\n".encode("utf-8"))
    with open(os.path.join(w, "缺模块.zq"), "wb") as f:
        f.write("引入 金.缺\n输出 1\n".encode("utf-8"))
    code, out, err = run(emu, [a.packer, "ZQ虚拟机.exe", "模块程序.zq", "模块程序.exe"], w)
    check("module carried", code == 0 and "\n携带模块: 金.加密 -> 金/加密.zq\n开始打包...\n" in out and err == "",
          repr((code, out, err)))
    elsewhere = os.path.join(w, "别处")
    os.makedirs(elsewhere)
    moved = os.path.join(elsewhere, "模块程序.exe")
    shutil.copy(os.path.join(w, "模块程序.exe"), moved)
    os.chmod(moved, 0o755)
    code, out, err = run(emu, [moved], elsewhere)
    check("packed program links its entries",
          code == 0 and "\n[链接] 链接模块: 金.加密 -> 包内:金/加密.zq\n" in out and "\n加密结果: 38\n" in out,
          repr((code, out, err)))
    code, out, err = run(emu, [a.packer, "ZQ虚拟机.exe", "缺模块.zq", "缺模块.exe"], w)
    check("missing module", (code, err) == (1, "错误: 无法携带模块: 模块文件不存在[金.缺]\n"), repr((code, out, err)))
    check("missing module leaves no file", not os.path.exists(os.path.join(w, "缺模块.exe")))

    for f in failures:
        sys.stdout.write("FAILED: %s\n" % f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
