// The two clients' command line: --work DIR, --emulator RUNNER (optional) and the program they run.
'use strict';

// Exits with the usage text when the folder or the program is missing.
function 读参数(用法) {
  const 参数 = process.argv.slice(2);
  const 结果 = { 工作目录: null, 模拟器: null, 程序: null };
  for (let i = 0; i < 参数.length; ++i) {
    if (参数[i] === '--work') 结果.工作目录 = 参数[++i];
    else if (参数[i] === '--emulator') 结果.模拟器 = 参数[++i];
    else 结果.程序 = 参数[i];
  }
  if (!结果.工作目录 || !结果.程序) {
    console.error('usage: ' + 用法);
    process.exit(2);
  }
  return 结果;
}

module.exports = { 读参数 };
