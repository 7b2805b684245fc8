#!/usr/bin/env python3
"""Drives ZQIDE.exe through ide_driver, one step at a time on its standard input, with console
programs that print a lot: four yin tasks printing at once, single lines of hundreds of thousands of
characters, two million lines, printing without end.
Checks what the run output panel shows at each end, and prints figures for people to read (how long
the window took to answer a message, the IDE's memory), never asserting them: a loaded machine is
slow, not wrong."""
import argparse
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "场景"))
from 运行场景 import windows_path  # noqa: E402

任务程序 = """函数 印(n) {
    变量 i = 0
    当 (i < 300) {
        输出 "任务" + n + "行" + i
        i = i + 1
    }
    返回 n
}
汇合([阴启(印, 1), 阴启(印, 2), 阴启(印, 3), 阴启(印, 4)])
输出 "完"
"""

两百万行程序 = """变量 i = 0
当 (i < 2000000) {
    输出 i
    i = i + 1
}
文件写入("两百万行完成.txt", "是")
"""

# A line of 130 bytes, printed without end.
无尽行 = "无尽输出" + "x" * (130 - len("无尽输出".encode("utf-8")))
无尽程序 = '变量 行 = "%s"\n当 (真) {\n    输出 行\n}\n' % 无尽行

# One long printed line each, then a short one: a whole list (324,894 characters of numbers, commas
# and spaces), a line of words and spaces, one unbroken word; each shown by its end. A line of
# 131,072 emoji (4 bytes each, two UTF-16 units) is longer than the kept 512 KiB: only the short line
# after it is shown, after the note of the bytes left out.
def _倍增(种子, 至少, 末了=""):
    return '变量 s = "%s"\n当 (长度(s) < %d) {\n    s = s + s\n}\n%s输出(s)\n输出("下一行")\n' % (种子, 至少, 末了)


长行程序 = {  # name: (source, the long line's end or None when it is left out, its characters)
    "长行_列表.zq": ("变量 表 = 列表创建()\n从 1 到 48000 循环 i {\n    列表追加(表, i)\n}\n输出 表\n输出(\"下一行\")\n",
                    ", 48000]", 324894),
    "长行_词.zq": (_倍增("ab ", 327681), "ab ab ", 393216),
    "长行_一词.zq": (_倍增("y", 65536, "s = s + s + s + s + s\n"), "yyyy", 327680),
    "长行_表情.zq": (_倍增("😀", 131072), None, 131072),
}

# The script joins a yin task that prints without end: a stop ends the run as stopped.
汇合输出程序 = """函数 印(n) {
    当 (真) {
        输出 "任务行"
    }
    返回 n
}
输出 "前"
输出 汇合([阴启(印, 1)])
"""

# A request to a server that takes the connection and never answers (the request waits five
# minutes): the stop cannot reach the program inside the builtin, so the run is let go.
放手程序 = """输出("前")
变量 答 = 网络发送请求("127.0.0.1", %d, "/", "")
输出("后")
"""

结果头 = "=== 执行结果 ===\r\n"


class 驱动:
    def __init__(self, cmd, ide路径):
        self.ide路径 = ide路径
        # The emulator's wrapper hands the output on as it comes, not once the driver has ended.
        env = dict(os.environ, ZQ_WINE_STREAM="1")
        self.p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
        first = self.p.stdout.readline().decode("utf-8", "replace").strip()
        if json.loads(first or "{}") != {"started": True}:
            raise SystemExit("the IDE did not start: %r" % first)

    def 步(self, line):
        """(the step's JSON value, seconds it took)."""
        t = time.monotonic()
        self.p.stdin.write((line + "\n").encode("utf-8"))
        self.p.stdin.flush()
        out = self.p.stdout.readline().decode("utf-8", "replace")
        if not out:
            raise SystemExit("the driver ended at step %r" % line)
        v = json.loads(out)
        if isinstance(v, dict) and "error" in v:
            raise SystemExit("step %r failed: %s" % (line, v["error"]))
        return v, time.monotonic() - t

    def 文本(self, ident):
        return self.步("text %d" % ident)[0]["text"]

    def 内存(self):
        """Resident bytes of the IDE as the system counts them (0 where it cannot be read)."""
        return 常驻内存(self.ide路径) or 0

    def 结束(self):
        try:
            self.p.stdin.close()
        except OSError:
            pass
        self.p.wait(timeout=60)


def 常驻内存(ide路径):
    """VmRSS of the process whose command line names ide路径, None when there is none."""
    if not os.path.isdir("/proc"):
        return None
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if ide路径.encode("utf-8") not in f.read():
                    continue
            with open("/proc/%s/status" % pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1]) * 1024
        except OSError:
            continue
    return None


class 计时:
    """The longest answer to a message over a stretch, and how many answers it took."""

    def __init__(self):
        self.最长 = 0.0
        self.次数 = 0

    def 量(self, d):
        _, s = d.步("idle")
        self.最长 = max(self.最长, s)
        self.次数 += 1


失败 = []


def 核对(条件, 说明):
    if not 条件:
        失败.append(说明)
        print("FAILED: " + 说明)


def 等面板(d, 尾, 秒, 计=None):
    """Polls the run output until it ends with 尾; the text, or None after 秒 seconds."""
    止 = time.monotonic() + 秒
    while time.monotonic() < 止:
        if 计:
            计.量(d)
        t = d.文本(2007)
        if t.endswith(尾):
            return t
        time.sleep(0.2)
    return None


上次F5 = [None]


def 打开并运行(d, 名):
    d.步("command 1002")
    d.步("dialog " + 名)
    d.步("idle")
    if 上次F5[0] is not None:  # F5 is taken at most every 1500 ms
        余 = 1.6 - (time.monotonic() - 上次F5[0])
        if 余 > 0:
            d.步("wait %d" % int(余 * 1000 + 1))
    d.步("command 1005")
    上次F5[0] = time.monotonic()


def 任务输出(d):
    打开并运行(d, "任务输出.zq")
    t = 等面板(d, "=== 运行完成 ===\r\n", 60)
    核对(t is not None, "四个任务的运行在60秒内结束")
    if t is None:
        return
    行 = t[len(结果头):-len("=== 运行完成 ===\r\n")].split("\r\n")[:-1]
    核对(行[-1:] == ["完"], "主程序的最后一行在最后")
    下一 = {}
    for x in 行[:-1]:
        m = re.fullmatch(r"任务(\d)行(\d+)", x)
        核对(m is not None, "整行: %r" % x)
        if not m:
            return
        n, i = int(m.group(1)), int(m.group(2))
        核对(i == 下一.get(n, 0), "任务%d的行按序" % n)
        下一[n] = i + 1
    核对(len(行) == 1201, "1201行,实得%d" % len(行))
    print("任务输出: %d 行,每行完整" % len(行))


def 两百万行(d):
    计 = 计时()
    起 = d.内存()
    打开并运行(d, "两百万行.zq")
    开始 = time.monotonic()
    最高 = 起
    结束于 = None
    while time.monotonic() - 开始 < 240 and 结束于 is None:
        计.量(d)
        最高 = max(最高, d.内存())
        if "hex" in d.步("read 两百万行完成.txt")[0]:
            结束于 = time.monotonic()
        else:
            time.sleep(0.25)
    核对(结束于 is not None, "两百万行的程序在240秒内结束")
    if 结束于 is None:
        return
    t = 等面板(d, "=== 运行完成 ===\r\n", 60, 计)
    显示用时 = time.monotonic() - 结束于
    for _ in range(10):  # and a while after
        计.量(d)
        time.sleep(0.1)
    d.步("shot 两百万行.bmp")
    核对(t is not None, "运行完成在60秒内显示")
    if t is None:
        return
    m = re.match(re.escape(结果头) + r"\[输出过长,前面 (\d+) 行\((\d+) 字节\)未显示\]\r\n", t)
    核对(m is not None, "略去的说明行在最前: %r" % t[:80])
    if m:
        尾 = t[m.end():-len("=== 运行完成 ===\r\n")]
        数 = 尾.split("\r\n")[:-1]
        核对(数[-1:] == ["1999999"], "最后一行是1999999")
        核对(int(m.group(1)) + len(数) == 2000000, "略去的行加显示的行是两百万")
        核对(数 == [str(k) for k in range(2000000 - len(数), 2000000)], "显示的是连续的最后几行")
    print("两百万行: 程序约 %.1f 秒内结束; 结束后 %.1f 秒内显示完; 最长应答 %.2f 秒 (%d 次); 内存 %d MB 起, 最高 %d MB" % (
        结束于 - 开始, 显示用时, 计.最长, 计.次数, 起 >> 20, 最高 >> 20))


def 长行(d):
    """Each long line: the IDE answers throughout, and the panel shows the line's end after a note of
    how many characters were left out, the next line and the run's end."""
    for 名, (_, 尾, 字符数) in 长行程序.items():
        计 = 计时()
        打开并运行(d, 名)
        开始 = time.monotonic()
        t = 等面板(d, "=== 运行完成 ===\r\n", 120, 计)
        显示用时 = time.monotonic() - 开始
        for _ in range(10):  # and a while after
            计.量(d)
            time.sleep(0.1)
        核对(t is not None, "%s: 运行完成在120秒内显示" % 名)
        if t is None:
            continue
        if 尾 is None:
            应 = "%s[输出过长,前面 1 行(%d 字节)未显示]\r\n下一行\r\n=== 运行完成 ===\r\n" % (结果头, 字符数 * 4 + 1)
            核对(t == 应, "%s: 只显示长行后的一行: %r" % (名, t[:200]))
        else:
            m = re.fullmatch(re.escape(结果头) + r"\[此行过长,前面 (\d+) 个字符未显示\](.*)\r\n下一行\r\n=== 运行完成 ===\r\n",
                             t, re.S)
            核对(m is not None, "%s: 长行只显示结尾,前有说明: %r" % (名, t[:80] + "…" + t[-80:]))
            if m:
                核对(m.group(2).endswith(尾), "%s: 长行的结尾 %r" % (名, m.group(2)[-20:]))
                核对(int(m.group(1)) + len(m.group(2)) == 字符数, "%s: 略去的加显示的是 %d 个字符" % (名, 字符数))
        print("%s: %d 个字符的一行; %.1f 秒内显示完; 最长应答 %.2f 秒 (%d 次)" % (名, 字符数, 显示用时, 计.最长, 计.次数))
        if 名 == "长行_列表.zq":
            d.步("shot 长行.bmp")


def 汇合中停止(d):
    打开并运行(d, "汇合输出.zq")
    d.步("wait 500")
    d.步("key Shift+F5")
    t = 等面板(d, "=== 运行已停止 ===\r\n", 30)
    核对(t is not None, "Shift+F5停下汇合中的运行")
    if t is not None:
        核对(t.startswith(结果头) and t.endswith("任务行\r\n=== 运行已停止 ===\r\n"), "停下后显示任务的输出: %r" % t[-80:])
    核对(d.文本(2008) == "", "停止不是错误: %r" % d.文本(2008))
    核对("编译失败" not in d.文本(2006), "停止不是编译失败")
    print("汇合中停止: 运行已停止")


def 放手(d, 服务):
    """A run stuck in a request is let go after the stop limit, showing what it printed; an F5 refused
    meanwhile leaves the status line once the run has ended."""
    打开并运行(d, "放手.zq")
    核对(服务.等连接(20), "请求到达了不答的服务")
    d.步("command 1005")  # refused: a run is under way
    d.步("idle")
    核对("程序正在运行,请先停止(Shift+F5)" in d.文本(1801), "运行中的F5被拒绝: %r" % d.文本(1801))
    计 = 计时()
    起 = time.monotonic()
    d.步("command 1206")
    t = 等面板(d, "=== 运行已停止 ===\r\n", 30, 计)
    用时 = time.monotonic() - 起
    核对(t == 结果头 + "前\r\n=== 运行已停止 ===\r\n", "放手的运行显示它的输出: %r" % t)
    核对(d.文本(2008).startswith("错误: 程序未响应停止请求"), "错误日志说明放手: %r" % d.文本(2008))
    核对("程序正在运行" not in d.文本(1801), "运行结束后状态栏不再说正在运行: %r" % d.文本(1801))
    print("放手: %.1f 秒后显示; 最长应答 %.2f 秒 (%d 次)" % (用时, 计.最长, 计.次数))


class 不答服务:
    """A TCP server on 127.0.0.1 that accepts connections and never answers."""

    def __init__(self):
        self.s = socket.socket()
        self.s.bind(("127.0.0.1", 0))
        self.s.listen(4)
        self.端口 = self.s.getsockname()[1]
        self.连接 = []
        self.到 = threading.Event()
        threading.Thread(target=self._收, daemon=True).start()

    def _收(self):
        while True:
            try:
                c, _ = self.s.accept()
            except OSError:
                return
            self.连接.append(c)
            self.到.set()

    def 等连接(self, 秒):
        return self.到.wait(秒)

    def 关(self):
        self.s.close()
        for c in self.连接:
            c.close()


def 无尽输出(d):
    计 = 计时()
    打开并运行(d, "无尽输出.zq")
    d.步("idle")
    起 = d.内存()
    最高 = 起
    开始 = time.monotonic()
    while time.monotonic() - 开始 < 6:
        计.量(d)
        最高 = max(最高, d.内存())
        time.sleep(0.25)
    d.步("key Shift+F5")
    t = 等面板(d, "=== 运行已停止 ===\r\n", 30, 计)
    核对(t is not None, "Shift+F5停下无尽输出")
    if t is not None:
        核对(t.startswith(结果头 + "[输出过长,前面 "), "停下后先说明略去多少")
        核对(t.endswith(无尽行 + "\r\n=== 运行已停止 ===\r\n"), "停下后显示最后的整行")
    print("无尽输出: 6 秒内最长应答 %.2f 秒 (%d 次); 内存 %d MB 起, 最高 %d MB (多 %d MB)" % (
        计.最长, 计.次数, 起 >> 20, 最高 >> 20, (最高 - 起) >> 20))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--driver", required=True)
    ap.add_argument("--ide", required=True)
    ap.add_argument("--vm", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--emulator", default="")
    a = ap.parse_args()

    shutil.rmtree(a.work, ignore_errors=True)
    files = os.path.join(a.work, "程序")
    os.makedirs(files)
    programs = [("任务输出.zq", 任务程序), ("两百万行.zq", 两百万行程序), ("无尽输出.zq", 无尽程序)]
    programs += [(名, 源[0]) for 名, 源 in 长行程序.items()]
    服务 = 不答服务()
    programs += [("汇合输出.zq", 汇合输出程序), ("放手.zq", 放手程序 % 服务.端口)]
    for name, text in programs:
        with open(os.path.join(files, name), "wb") as f:
            f.write(text.encode("utf-8"))
    path_arg = windows_path if a.emulator else os.path.abspath
    emu = [a.emulator] if a.emulator else []
    d = 驱动(emu + [a.driver, "--ide", path_arg(a.ide), "--vm", path_arg(a.vm), "--stand-ins", path_arg(files),
                   "--work", path_arg(a.work), "-"], path_arg(os.path.join(a.work, "IDE工作区", "ZQIDE.exe")))
    try:
        任务输出(d)
        汇合中停止(d)
        放手(d, 服务)
        长行(d)
        两百万行(d)
        无尽输出(d)
        v, _ = d.步("close")
        核对(v == {"exit": 0}, "IDE正常退出: %r" % v)
    finally:
        d.结束()
        服务.关()
    if 失败:
        return 1
    if not os.environ.get("ZQ_KEEP_WORK"):
        shutil.rmtree(a.work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
