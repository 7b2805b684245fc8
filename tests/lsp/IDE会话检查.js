// A real LSP client against the IDE itself: the Windows GUI test LSP会话 starts the IDE's language
// server with its start command on 127.0.0.1:9527 and waits on marker files; this script talks to
// the port between the markers (initialize to exit, with the IDE's start command run again while
// the server holds the client's shutdown request).
//   node IDE会话检查.js --work DIR [--emulator RUNNER] IDE_GUI_TESTS
// Exits 0 when the client's checks and the GUI test passed.
'use strict';
const fs = require('fs');
const net = require('net');
const path = require('path');
const { spawn } = require('child_process');
const lsp = require('vscode-languageserver-protocol/node');

const { 工作目录, 模拟器, 程序 } = require('./命令行').读参数('node IDE会话检查.js --work DIR [--emulator RUNNER] IDE_GUI_TESTS');

let 失败 = 0;
function 查(条件, 说明, 详情) {
  if (条件) return;
  ++失败;
  console.log('FAIL: ' + 说明 + (详情 === undefined ? '' : '\n  got: ' + JSON.stringify(详情)));
}

const 目录 = path.resolve(工作目录);
fs.rmSync(目录, { recursive: true, force: true });
fs.mkdirSync(目录, { recursive: true });
const 主机目录 = 模拟器 ? 'Z:' + 目录.replace(/\//g, '\\') : 目录;

const 命令 = 模拟器 ? [模拟器, 程序] : [程序];
const 进程 = spawn(命令[0], 命令.slice(1).concat(['--gtest_filter=LSP会话.*']),
  { env: Object.assign({}, process.env, { ZQ_LSP_SESSION_DIR: 主机目录 }), stdio: ['ignore', 'pipe', 'pipe'] });
let 输出 = '';
进程.stdout.on('data', d => { 输出 += d; });
进程.stderr.on('data', d => { 输出 += d; });
const 结束 = new Promise(成 => 进程.on('exit', 码 => 成(码)));

const 睡 = ms => new Promise(成 => setTimeout(成, ms));
async function 等文件(名) {
  for (let i = 0; i < 2400; ++i) {
    if (fs.existsSync(path.join(目录, 名))) return true;
    if (进程.exitCode !== null) return false;
    await 睡(50);
  }
  return false;
}
const 标记 = 名 => fs.writeFileSync(path.join(目录, 名), '1');

async function 会话() {
  if (!await 等文件('已启动')) { 查(false, 'the IDE started its server'); return; }
  const s = net.connect(9527, '127.0.0.1');
  await new Promise((成, 败) => { s.once('connect', 成); s.once('error', 败); });
  const 错误 = [];
  const 记录器 = { error: m => 错误.push(m), warn: m => 错误.push(m), info: () => {}, log: () => {} };
  const 连 = lsp.createProtocolConnection(new lsp.SocketMessageReader(s), new lsp.SocketMessageWriter(s), 记录器);
  const 关了 = new Promise(成 => 连.onClose(成));
  连.listen();

  const 初始 = await 连.sendRequest(lsp.InitializeRequest.type,
    { processId: process.pid, rootUri: null, capabilities: {}, clientName: 'IDE会话检查' });
  查(初始.serverInfo && 初始.serverInfo.name === 'ZQLumoLSP服务', 'initialize: serverInfo', 初始.serverInfo);
  await 连.sendNotification(lsp.InitializedNotification.type, {});
  const 拓扑 = await 连.sendRequest('ZQ/五行拓扑查询', {});
  查(拓扑 !== undefined, 'the topology query answers', 拓扑);
  查(await 连.sendRequest(lsp.ShutdownRequest.type) === null, 'shutdown');
  标记('已关闭请求');
  if (!await 等文件('已再启动')) { 查(false, 'the IDE ran its start command during the shutdown'); return; }
  await 连.sendNotification(lsp.ExitNotification.type);
  await Promise.race([关了, 睡(10000)]);
  连.dispose();
  s.destroy();
  查(错误.length === 0, 'the client library reported nothing unexpected', 错误);
  标记('已退出');
}

(async () => {
  try {
    await 会话();
  } catch (e) {
    查(false, 'the session', String(e));
  }
  // Whatever happened, the GUI test is not left waiting.
  for (const 名 of ['已关闭请求', '已再启动', '已退出']) if (!fs.existsSync(path.join(目录, 名))) 标记(名);
  const 码 = await 结束;
  查(码 === 0 && /\[  PASSED  \] 1 test/.test(输出), 'the GUI test passed', 输出.slice(-3000));
  console.log(失败 ? `${失败} check(s) failed` : 'all checks passed');
  process.exit(失败 ? 1 : 0);
})();
