// File builtins: test, read, write, append to, delete, copy, rename and measure files by path.
// Paths and contents are the arguments' display texts; files hold UTF-8 bytes, with no byte-order
// mark added and no newline translated. None of them raises or prints: misuse and failure give
// false, the empty text or -1.
#pragma once
#include "core/值类型.h"

class 解释器;

值 内置_文件存在检查(解释器& 解, 值列表& 参数);  // also 文件是否存在
值 内置_文件读取(解释器& 解, 值列表& 参数);
值 内置_读取文本文件(解释器& 解, 值列表& 参数);
值 内置_文件写入(解释器& 解, 值列表& 参数);      // under the path's write locks
值 内置_写入文本文件(解释器& 解, 值列表& 参数);  // no lock
值 内置_文件追加(解释器& 解, 值列表& 参数);      // under the path's write locks
值 内置_追加文本文件(解释器& 解, 值列表& 参数);  // no lock
值 内置_文件删除(解释器& 解, 值列表& 参数);
值 内置_文件复制(解释器& 解, 值列表& 参数);
值 内置_文件重命名(解释器& 解, 值列表& 参数);
值 内置_文件大小(解释器& 解, 值列表& 参数);

// The operations shared with the bytecode VM's builtin table.
值 扩展_文件读取(值列表& 参数);
值 扩展_文件追加(值列表& 参数);
