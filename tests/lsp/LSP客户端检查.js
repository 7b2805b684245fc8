// A real LSP client against the IDE's language server, hosted by `zq_dump lsp-serve`.
//   node LSP客户端检查.js --work DIR [--emulator RUNNER] ZQ_DUMP
// Writes a small project into DIR, starts the host on it and a free port (through RUNNER for the
// Windows build, with the folder in Windows form), runs one whole session with the protocol
// library's own connection (initialize to exit, every method the server knows, an unknown one, a
// cancellation), reads the host's log, then tries framing cases on raw sockets and the host's
// snapshot, stop and start commands. Exits 0 when every check passed.
'use strict';
const fs = require('fs');
const net = require('net');
const path = require('path');
const readline = require('readline');
const { spawn } = require('child_process');
const lsp = require('vscode-languageserver-protocol/node');

const { 工作目录, 模拟器, 程序 } = require('./命令行').读参数('node LSP客户端检查.js --work DIR [--emulator RUNNER] ZQ_DUMP');

let 通过 = 0, 失败 = 0;
function 查(条件, 说明, 详情) {
  if (条件) { ++通过; return; }
  ++失败;
  console.log('FAIL: ' + 说明 + (详情 === undefined ? '' : '\n  got: ' + (typeof 详情 === 'string' ? 详情 : JSON.stringify(详情))));
}
function 等于(实际, 期望, 说明) {
  const a = JSON.stringify(实际), e = JSON.stringify(期望);
  查(a === e, 说明 + '\n  expected: ' + e, a);
}

// The project: one function with a local in a 金 folder.
const 工程 = path.resolve(工作目录, '工程');
fs.rmSync(工作目录, { recursive: true, force: true });
fs.mkdirSync(path.join(工程, '金'), { recursive: true });
fs.writeFileSync(path.join(工程, '金', '计算.zq'), '函数 计算(a, b) {\n    变量 和 = a + b\n    返回 和\n}\n');

// Under the emulator the host sees the folder as a Windows path on drive Z:.
const 主机工程 = 模拟器 ? 'Z:' + 工程.replace(/\//g, '\\') : 工程;
const 分 = 模拟器 ? '\\' : '/';
const 源路径 = 主机工程 + 分 + '金' + 分 + '计算.zq';
const 转URI = p => 模拟器 ? 'file:///' + p.replace(/\\/g, '/') : 'file://' + p;
const 源URI = 转URI(源路径);

function 空闲端口() {
  return new Promise((成, 败) => {
    const s = net.createServer();
    s.on('error', 败);
    s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => 成(p)); });
  });
}

// The host process with its standard output read line by line.
class 主机 {
  constructor(端口) {
    const 命令 = 模拟器 ? [模拟器, 程序] : [程序];
    this.进程 = spawn(命令[0], [...命令.slice(1), 'lsp-serve', 主机工程, '--port', String(端口)],
                     // read line by line while it runs: the emulator passes the output on at once
                     { stdio: ['pipe', 'pipe', 'inherit'], env: Object.assign({}, process.env, { ZQ_WINE_STREAM: '1' }) });
    this.行 = [];
    this.等待 = [];
    readline.createInterface({ input: this.进程.stdout }).on('line', l => {
      const w = this.等待.shift();
      if (w) w(l); else this.行.push(l);
    });
    this.结束 = new Promise(成 => this.进程.on('exit', 码 => 成(码)));
  }
  下一行() {
    if (this.行.length) return Promise.resolve(this.行.shift());
    return new Promise(成 => this.等待.push(成));
  }
  async 命令(文) { this.进程.stdin.write(文 + '\n'); return JSON.parse(await this.下一行()); }
}

function 连接(端口) {
  return new Promise((成, 败) => {
    const s = net.connect({ host: '127.0.0.1', port: 端口 }, () => 成(s));
    s.on('error', 败);
  });
}

// Raw framing: sends bytes and collects framed answers until the server closes or n answers came.
function 原始会话(端口, 字节, 期望数) {
  return new Promise((成, 败) => {
    const s = net.connect({ host: '127.0.0.1', port: 端口 });
    let 缓冲 = Buffer.alloc(0);
    const 回答 = [];
    let 完 = false;
    const 结束 = 关闭 => { if (!完) { 完 = true; s.destroy(); 成({ 回答, 关闭 }); } };
    s.on('connect', () => s.write(字节));
    s.on('data', d => {
      缓冲 = Buffer.concat([缓冲, d]);
      for (;;) {
        const 头尾 = 缓冲.indexOf('\r\n\r\n');
        if (头尾 < 0) break;
        const m = /^Content-Length: (\d+)$/.exec(缓冲.subarray(0, 头尾).toString());
        if (!m) { 回答.push('bad header'); 结束(false); return; }
        const n = Number(m[1]);
        if (缓冲.length < 头尾 + 4 + n) break;
        回答.push(缓冲.subarray(头尾 + 4, 头尾 + 4 + n).toString());
        缓冲 = 缓冲.subarray(头尾 + 4 + n);
      }
      if (期望数 !== undefined && 回答.length >= 期望数) 结束(false);
    });
    s.on('end', () => 结束(true));
    s.on('close', () => 结束(true));
    s.on('error', () => 结束(true));
    setTimeout(() => 结束(false), 30000);  // a long header takes seconds under the emulator
  });
}
const 帧 = 体 => { const b = Buffer.from(体); return Buffer.concat([Buffer.from(`Content-Length: ${b.length}\r\n\r\n`), b]); };

async function 完整会话(端口, 宿主) {
  const s = await 连接(端口);
  const 错误 = [];
  const 记录器 = { error: m => 错误.push(m), warn: m => 错误.push(m), info: () => {}, log: () => {} };
  const 连 = lsp.createProtocolConnection(new lsp.SocketMessageReader(s), new lsp.SocketMessageWriter(s), 记录器);
  const 关了 = new Promise(成 => 连.onClose(成));
  连.listen();

  const 初始 = await 连.sendRequest(lsp.InitializeRequest.type,
    { processId: process.pid, rootUri: 转URI(主机工程), capabilities: {}, clientInfo: { name: '检查' }, clientName: '编辑器' });
  等于(初始.serverInfo, { name: 'ZQLumoLSP服务', version: '1.0.0' }, 'initialize: serverInfo');
  等于(初始.capabilities.textDocumentSync, 1, 'initialize: full text sync');
  等于(初始.capabilities.ZQ专属能力, { 五行语义标记: true, 架构违规诊断: true, 阴阳分层提示: true }, 'initialize: own capabilities');
  await 连.sendNotification(lsp.InitializedNotification.type, {});
  await 连.sendNotification(lsp.DidOpenTextDocumentNotification.type,
    { textDocument: { uri: 源URI, languageId: 'lumo', version: 1, text: fs.readFileSync(path.join(工程, '金', '计算.zq'), 'utf8') } });

  const 文档 = { uri: 源URI };
  const 悬停 = await 连.sendRequest(lsp.HoverRequest.type, { textDocument: 文档, position: { line: 1, character: 4 } });
  等于(悬停, { contents: { kind: 'markdown', value: '### 计算\n\n**所属五行**: 金(安全/加密)\n\n**阴阳分层**: 未明确\n\n**作用域**: 工程全局\n\n**签名**: `(a, b) {`' } }, 'hover');
  等于(await 连.sendRequest(lsp.HoverRequest.type, { textDocument: 文档, position: { line: 4, character: 0 } }), null, 'hover past every symbol');

  const 符号 = await 连.sendRequest(lsp.DocumentSymbolRequest.type, { textDocument: 文档 });
  等于(符号.map(r => [r.name, r.kind, r.range.start.line, r.range.end.line, r.selectionRange.end.line]),
       [['计算', 1, 0, 4, 1], ['和', 2, 1, 2, 2]], 'documentSymbol');
  等于(符号[0].detail, '五行:金(安全/加密) 分层:未明确 作用域:工程全局 签名:(a, b) {', 'documentSymbol: detail');

  const 补全 = await 连.sendRequest(lsp.CompletionRequest.type, { textDocument: 文档, position: { line: 1, character: 0 } });
  查(Array.isArray(补全) && 补全.length > 0 && 补全.length <= 50, 'completion: 1 to 50 items', 补全);
  查(补全.some(c => c.label.startsWith('计算') && c.documentation === '五行:金(安全/加密)' && c.kind === 1), 'completion: the function', 补全);

  const 位置 = { uri: 源URI, range: { start: { line: 0, character: 0 }, end: { line: 1, character: 0 } } };
  等于(await 连.sendRequest(lsp.DefinitionRequest.type, { textDocument: 文档, position: { line: 2, character: 8 } }), 位置, 'definition');
  等于(await 连.sendRequest(lsp.DeclarationRequest.type, { textDocument: 文档, position: { line: 2, character: 8 } }), 位置, 'declaration');
  等于(await 连.sendRequest(lsp.ReferencesRequest.type, { textDocument: 文档, position: { line: 0, character: 3 }, context: { includeDeclaration: true } }), [], 'references');
  等于(await 连.sendRequest(lsp.RenameRequest.type, { textDocument: 文档, position: { line: 0, character: 3 }, newName: '新' }), { changes: {} }, 'rename');
  等于(await 连.sendRequest(lsp.SignatureHelpRequest.type, { textDocument: 文档, position: { line: 0, character: 3 } }), null, 'signatureHelp');
  等于(await 连.sendRequest(lsp.DocumentFormattingRequest.type, { textDocument: 文档, options: { tabSize: 4, insertSpaces: true } }), null, 'formatting');
  const 拓扑 = await 连.sendRequest('ZQ/五行拓扑查询', {});
  等于([拓扑.工程路径, 拓扑.符号总数量, 拓扑.索引库SM3指纹], [主机工程, 2, ''], 'ZQ/五行拓扑查询');
  查(/^[0-9a-f]{64}$/.test(拓扑.Merkle根哈希), 'ZQ/五行拓扑查询: Merkle root', 拓扑);

  try {
    await 连.sendRequest('textDocument/codeLens', { textDocument: 文档 });
    查(false, 'an unknown method is refused');
  } catch (e) {
    等于([e.code, e.message], [-32601, '方法未实现:textDocument/codeLens'], 'an unknown method is refused');
  }

  // A request cancelled right after it left: the client sends $/cancelRequest; the answer still
  // comes, and the notification draws none.
  const 源令牌 = new lsp.CancellationTokenSource();
  const 取消的 = 连.sendRequest(lsp.HoverRequest.type, { textDocument: 文档, position: { line: 0, character: 0 } }, 源令牌.token);
  源令牌.cancel();
  const 取消结果 = await 取消的.then(r => r, e => e);
  查(取消结果 === null || (取消结果 && 取消结果.contents) || (取消结果 && 取消结果.code === -32800), 'cancelled hover settles', 取消结果);
  等于(await 连.sendRequest(lsp.ReferencesRequest.type, { textDocument: 文档, position: { line: 0, character: 0 }, context: { includeDeclaration: false } }), [], 'answers after the cancellation');

  await 连.sendNotification(lsp.DidChangeTextDocumentNotification.type, { textDocument: { uri: 源URI, version: 2 }, contentChanges: [{ text: 'x' }] });
  await 连.sendNotification(lsp.DidSaveTextDocumentNotification.type, { textDocument: 文档 });
  await 连.sendNotification(lsp.DidCloseTextDocumentNotification.type, { textDocument: 文档 });
  等于(await 连.sendRequest(lsp.ShutdownRequest.type), null, 'shutdown');
  await 连.sendNotification(lsp.ExitNotification.type);
  await Promise.race([关了, new Promise(成 => setTimeout(成, 10000))]);
  连.dispose();
  s.destroy();
  等于(错误, [], 'the client library reported nothing unexpected');

  // The host's log: the session as the server saw it.
  let 状态 = await 宿主.命令('log');
  // The session's last step is its log entry, after the state.
  const 已断开 = () => 状态.log.length && 状态.log[状态.log.length - 1].详情 === '客户端已断开';
  for (let i = 0; i < 100 && !已断开(); ++i) { await new Promise(成 => setTimeout(成, 50)); 状态 = await 宿主.命令('log'); }
  等于([状态.state, 状态.port, 状态.requests], [1, 端口, 23], 'log: state, port and request count after the session');
  const 行 = 状态.log.map(e => `${e.类型}|${e.方法}|${e.请求号}|${e.详情}${e.是否错误 ? '|错' : ''}`);
  const 含 = l => 行.includes(l);
  查(含('通知|初始化|0|客户端:编辑器'), 'log: initialize with the client name', 行);
  查(含('通知|文档打开|-1|' + 源路径) && 含('通知|文档关闭|-1|' + 源路径) && 含('通知|文档变更|-1|' + 源路径), 'log: document sync', 行);
  查(含('通知|文档保存|-1|触发重索引:' + 源路径), 'log: didSave', 行);
  查(行.some(l => l.startsWith('错误|textDocument/codeLens|') && l.endsWith('|未实现的方法|错')), 'log: the unknown method', 行);
  查(含('错误|$/cancelRequest|-1|未实现的方法|错') && !行.some(l => l.startsWith('响应|$/cancelRequest')), 'log: the cancellation is a notification', 行);
  查(行[行.length - 1] === '通知|客户端连接|0|客户端已断开', 'log: the session ended', 行.slice(-3));
}

async function 分帧情形(端口) {
  const 关 = '{"jsonrpc":"2.0","id":1,"method":"shutdown"}';
  const n = Buffer.byteLength(关);
  let r = await 原始会话(端口, Buffer.concat([帧('{"jsonrpc":"2.0","id":"甲","method":"shutdown"}'), 帧(关)]), 2);
  等于(r.回答, ['{"jsonrpc":"2.0","id":"甲","result":null}', '{"jsonrpc":"2.0","id":1,"result":null}'], 'two messages in one write; a string id comes back as sent');
  r = await 原始会话(端口, `content-length: \t${n}\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n${关}`, 1);
  等于(r.回答, ['{"jsonrpc":"2.0","id":1,"result":null}'], 'lower-case length field with a second field');
  r = await 原始会话(端口, 帧('{"jsonrpc":"2.0","id":4,"method":"x" 1}{'), 1);
  等于(r.回答, ['{"jsonrpc":"2.0","id":4,"error":{"code":-32601,"message":"方法未实现:x"}}'], 'a broken object keeps the members read before the break');
  r = await 原始会话(端口, 帧('["method"]'), 1);
  等于(r.回答, ['{"jsonrpc":"2.0","id":-1,"error":{"code":-32700,"message":"解析错误:无效的JSON"}}'], 'no top-level method: parse error');
  const 断 = [
    ['CONTENT-LENGTH: ' + n + '\r\n\r\n' + 关, 'upper-case length field'],
    ['Content-Length: 0\r\n\r\n', 'length 0'],
    ['Content-Length: 10485761\r\n\r\n', 'length past 10 MiB'],
    ['POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\nContent-Length: ' + n + '\r\n\r\n' + 关, 'a web page\'s POST'],
    ['x'.repeat(8193), 'a header past 8192 bytes'],
  ];
  for (const [字节, 说明] of 断) {
    r = await 原始会话(端口, 字节);
    等于([r.回答, r.关闭], [[], true], 'closed without an answer: ' + 说明);
  }
}

async function 主() {
  const 端口 = await 空闲端口();
  const 宿主 = new 主机(端口);
  const 就绪 = JSON.parse(await 宿主.下一行());
  等于(就绪, { ready: true, port: 端口, symbols: 2 }, 'the host is ready');
  if (!就绪.ready) throw new Error('the host did not start');

  await 完整会话(端口, 宿主);
  await 分帧情形(端口);

  等于(await 宿主.命令('snapshot'), { snapshot: true }, 'snapshot');
  const 快照 = fs.readFileSync(path.join(工程, '构建输出', 'LSP会话快照.zqlsp'));
  等于(快照.subarray(0, 20).toString('latin1'), Buffer.from('CalvostraZQ_LSP快照').subarray(0, 20).toString('latin1'), 'snapshot: magic');
  等于(await 宿主.命令('stop'), { stopped: true }, 'stop');
  const 拒 = await new Promise(成 => { const s = net.connect({ host: '127.0.0.1', port: 端口 }, () => { s.destroy(); 成(false); }); s.on('error', () => 成(true)); });
  查(拒, 'nothing listens after the stop');
  等于(await 宿主.命令('start'), { started: true }, 'start again on the port');
  const r = await 原始会话(端口, 帧('{"jsonrpc":"2.0","id":5,"method":"shutdown"}'), 1);
  等于(r.回答, ['{"jsonrpc":"2.0","id":5,"result":null}'], 'served after the restart');

  宿主.进程.stdin.end();
  const 最后 = JSON.parse(await 宿主.下一行());
  等于([最后.state, 最后.log[最后.log.length - 1].详情], [6, 'LSP服务已停止'], 'end of input stops the server');
  等于(await 宿主.结束, 0, 'the host exits 0');

  // A port taken by another program: the host reports the failure and exits 1.
  const 占 = net.createServer();
  const 占口 = await new Promise(成 => 占.listen(0, '127.0.0.1', () => 成(占.address().port)));
  const 败 = new 主机(占口);
  const 败行 = JSON.parse(await 败.下一行());
  查(败行.ready === false && 败行.log.some(e => e.类型 === '错误' && e.详情.startsWith('绑定端口失败,错误码:')), 'a taken port: not ready, with the reason', 败行);
  等于(await 败.结束, 1, 'a taken port: exit 1');
  占.close();
}

const 限时 = setTimeout(() => { console.log('FAIL: timed out'); process.exit(1); }, 模拟器 ? 240000 : 120000);
主().then(() => {
  clearTimeout(限时);
  console.log(`${通过} passed, ${失败} failed`);
  process.exit(失败 ? 1 : 0);
}, e => {
  console.log('FAIL: ' + (e && e.stack || e));
  process.exit(1);
});
