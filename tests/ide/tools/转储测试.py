#!/usr/bin/env python3
"""zq_dump's analysis service commands on a copy of data/ in a folder with a Chinese name, run
from inside it with relative paths: natively, and under the emulator for the Windows build, where
the output is the same once the Windows separators are read as "/". Each case's output is
compared with 转储期望/NAME.json after report times are masked; the files the commands write are
checked by their bytes; the profiler's counts, which depend on timing, are checked by their rules.

    转储测试.py --dump zq_dump [--emulator E] --work DIR [--packer P --vm V] [--write]

With the packer and the VM program, a packed program that carries a timestamp still runs.
"""
import argparse
import json
import os
import re
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TIME = re.compile(r'\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}')


def run(args, opts, code=0):
    cmd = ([opts.emulator] if opts.emulator else []) + [opts.dump]
    if opts.emulator:
        args = [a.replace('/', '\\') for a in args]
    try:
        done = subprocess.run(cmd + args, cwd=opts.work, capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        if not opts.emulator:
            raise
        # The emulator now and then stalls a short process for minutes on a loaded machine (seen with
        # commands that take a second); one more try tells a stall from a hang of the command.
        print(f'{args}: no answer in 120 s under the emulator, once more', file=sys.stderr)
        done = subprocess.run(cmd + args, cwd=opts.work, capture_output=True, timeout=120)
    out = done.stdout.decode('utf-8')
    if done.returncode != code:
        sys.exit(f'{args}: exit code {done.returncode}, expected {code}\n{out}\n{done.stderr.decode("utf-8", "replace")}')
    if opts.emulator:
        out = out.replace('\\\\', '/')
    return out


def compare(name, out, opts):
    out = TIME.sub('<时间>', out)
    path = os.path.join(HERE, '转储期望', name + '.json')
    if opts.write:
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            f.write(out)
        return json.loads(out)
    with open(path, encoding='utf-8', newline='') as f:
        want = f.read()
    if out != want:
        sys.exit(f'{name}: output differs from {path}\n--- got:\n{out}\n--- expected:\n{want}')
    return json.loads(out)


def read(opts, rel):
    with open(os.path.join(opts.work, rel), 'rb') as f:
        return f.read()


def check(cond, what):
    if not cond:
        sys.exit('check failed: ' + what)


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--dump', required=True)
    p.add_argument('--emulator', default='')
    p.add_argument('--work', required=True)
    p.add_argument('--packer', default='')
    p.add_argument('--vm', default='')
    p.add_argument('--write', action='store_true')
    opts = p.parse_args()
    opts.work = os.path.join(opts.work, '分析 工具')
    shutil.rmtree(opts.work, ignore_errors=True)
    shutil.copytree(os.path.join(HERE, 'data'), opts.work)

    # Defects: a scan, a rescan of one file, the report; unbound; a file given as the project.
    compare('defects', run(['defects', '工程', '--symbols', '符号.json', '--file', '工程/火/界面.zq', '--save'], opts), opts)
    report = read(opts, '工程/构建输出/静态缺陷报告.zqreport')
    check(report.startswith('CalvostraZQ缺陷报告V1'.encode()) and struct.unpack_from('<I', report, 25)[0] == 14,
          'defect report header')
    compare('defects_unbound', run(['defects', '工程'], opts), opts)
    compare('defects_file', run(['defects', '工程/主程序.zq', '--symbols', '符号.json'], opts, 1), opts)

    # Architecture: rows, heat rows, totals, the report's CR LF lines.
    compare('arch', run(['arch', '工程', '--symbols', '符号.json', '--export', '指纹'], opts), opts)
    arch = read(opts, '工程/构建输出/工程架构合规报告.zqarch').decode('utf-8')
    check(arch.count('\r\n') == 53 and '\n' not in arch.replace('\r\n', ''), 'compliance report lines')
    check('工程SM3指纹: 指纹\r\n' in arch and '全局评分: ' in arch, 'compliance report content')

    # Topology with its snapshot, and without an index.
    compare('topology', run(['topology', '--symbols', '符号.json', '--snapshot', '工程', '拓扑指纹'], opts), opts)
    graph = read(opts, '工程/构建输出/五行图谱快照.zqgraph')
    check(graph[:25] == 'Calvostra五行图谱快照'.encode()[:25], 'graph snapshot magic')
    compare('topology_unbound', run(['topology'], opts), opts)

    # Canvas operations, the primitive list and the snapshot.
    compare('canvas', run(['canvas', '画布操作.json', '--draw', '300', '200', '--snapshot', '工程', '画布指纹'], opts), opts)

    # Timestamp: embedded, read back, the LF certificate; an empty file is left alone.
    with open(os.path.join(opts.work, '程序.exe'), 'wb') as f:
        f.write(b'MZ' + bytes(range(256)) * 4)
    compare('timestamp', run(['timestamp', '程序.exe', '--embed', '--cert', '程序.zqtimestamp',
                              '--at', '2026-03-09T07:05:03', '--zone', '480'], opts), opts)
    program = read(opts, '程序.exe')
    record = struct.unpack_from('<Q', program, len(program) - 24)[0]
    check(len(program) == 2 + 1024 + record + 24 and record == 60 + 10 + 64 + 14 + 14, 'trailer length')
    cert = read(opts, '程序.zqtimestamp').decode('utf-8')
    check(cert.count('\n') == 11 and '\r' not in cert and 'UTC时间: 2026-03-09 07:05:03\n' in cert, 'certificate')
    open(os.path.join(opts.work, '空.exe'), 'wb').close()
    compare('timestamp_empty', run(['timestamp', '空.exe', '--embed', '--at', '2026-03-09T07:05:03', '--zone', '-300'], opts), opts)
    check(read(opts, '空.exe') == b'', 'an empty file stays empty')

    # Profiler: counts depend on timing, so rules, not a golden file.
    prof = json.loads(run(['profile', '200', '200', '--export', '工程', '剖析指纹'], opts))
    n = prof['samples']
    check(prof['started'] and prof['exported'] and n >= 1, 'profile started, exported, sampled')
    check([r['samples'] for r in prof['rows']] == [0, 0, 0, n, 0, 0], 'profile rows')
    check(prof['rows'][3]['label'] == f'火模块(渲染) CPU:100% 采样:{n}' and prof['rows'][3]['red'] == 255, 'profile row 3')
    check([(t['name'], t['hits'], t['depth'], t['parent']) for t in prof['tree']] ==
          [('根', n, 0, -1), ('主程序入口', n, 1, 0), ('主线程函数', n, 2, 1)], 'call tree')
    perf = read(opts, '工程/构建输出/工程性能报告.zqperf')
    check(perf.startswith('CalvostraZQ性能报告V1.0'.encode()), 'performance report magic')
    compare('profile_refused', run(['profile', '1001', '10'], opts), opts)

    # Plugins: install, a package too short, scan, snapshot, uninstall twice, another project.
    compare('plugins', run(['plugins', '工程', 'install', '插件/你好.pkg', 'install', '插件/太短.zqplugin', 'scan',
                            'snapshot', 'uninstall', '你好', 'uninstall', '你好', 'bind', '另一工程', 'SM3值',
                            'install', '插件/你好.pkg', 'snapshot'], opts), opts)
    snap = read(opts, '另一工程/构建输出/插件配置快照.zqplugin')
    check(snap.startswith('Calvostra插件快照V1.0'.encode()) and snap[-8:] == struct.pack('<ii', 1, 0), 'plugin snapshot')
    check(read(opts, '另一工程/插件仓库/你好.zqplugin') == read(opts, '插件/你好.pkg'), 'stored package')

    # A packed program with a credential behind its resource trailer still finds its source.
    if opts.packer and opts.vm:
        shutil.copy(opts.vm, os.path.join(opts.work, 'ZQ虚拟机.exe'))
        with open(os.path.join(opts.work, '源.zq'), 'wb') as f:
            f.write('输出 "带时间戳运行" + 1\n'.encode())
        emu = [opts.emulator] if opts.emulator else []
        packed = subprocess.run(emu + [opts.packer, 'ZQ虚拟机.exe', '源.zq', '交付.exe'], cwd=opts.work,
                                capture_output=True, timeout=240)
        check(packed.returncode == 0, 'packing: ' + packed.stdout.decode('utf-8', 'replace'))
        stamp = json.loads(run(['timestamp', '交付.exe', '--embed'], opts))
        check(stamp['embedded'] and stamp['read']['sm3'] == stamp['generated']['sm3'], 'credential embedded')
        os.chmod(os.path.join(opts.work, '交付.exe'), 0o755)
        ran = subprocess.run(emu + [os.path.join(opts.work, '交付.exe')], cwd=opts.work, capture_output=True, timeout=240)
        out = ran.stdout.decode('utf-8', 'replace')
        check(ran.returncode == 0 and '\n带时间戳运行1\n' in out, 'packed program with a credential: ' + repr(out))
    print('ok')


main()
