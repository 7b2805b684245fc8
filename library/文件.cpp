// File builtins. Writes go through the atomic write of library/写入锁.h, so a failed write leaves
// the old file whole; 文件写入 and 文件追加 also hold the path's write locks.
#include "library/文件.h"
#include "core/平台.h"
#include "core/文本转换.h"
#include "library/写入锁.h"
#include "library/目录与路径.h"
#include "library/值判断.h"

namespace {

bool 取路径(const 值& v, std::string& 路径) { return 扩展_参数路径(v, 路径); }

std::string 取内容(const 值& v) { return utf32转utf8(v.转文本()); }

值 读取为文本(值列表& 参数) {
    std::string 路径, 字节;
    if (参数.empty() || !取路径(参数[0], 路径) || !平台_读取文件(路径, 字节)) return 值(U"");
    return 值(utf8转utf32(字节));
}

// The file's bytes followed by the content, written whole by 写. A file that exists but cannot be
// read is not replaced: writing only the new text over it would lose its content.
bool 追加(const std::string& 路径, const std::string& 追加字节,
          bool (*写)(const std::string&, std::string_view)) {
    std::string 字节;
    if (!平台_读取文件(路径, 字节)) {
        if (平台_路径种类(路径) != 平台路径种类枚举::不存在) return false;
        字节.clear();
    }
    字节 += 追加字节;
    return 写(路径, 字节);
}

}  // namespace

值 内置_文件存在检查(解释器&, 值列表& 参数) {
    std::string 路径;
    if (参数.empty() || !取路径(参数[0], 路径)) return 假();
    return 值::从布尔(平台_路径种类(路径) == 平台路径种类枚举::文件);
}

值 扩展_文件读取(值列表& 参数) { return 读取为文本(参数); }

值 内置_文件读取(解释器&, 值列表& 参数) { return 读取为文本(参数); }

值 内置_读取文本文件(解释器&, 值列表& 参数) { return 扩展_文件读取(参数); }

值 内置_文件写入(解释器&, 值列表& 参数) {
    std::string 路径;
    if (参数.size() < 2 || !取路径(参数[0], 路径)) return 假();
    return 值::从布尔(加锁原子写文件(路径, 取内容(参数[1])));
}

值 内置_写入文本文件(解释器&, 值列表& 参数) {
    std::string 路径;
    if (参数.size() < 2 || !取路径(参数[0], 路径)) return 假();
    return 值::从布尔(扩展_原子写文件(路径, 取内容(参数[1])));
}

值 内置_文件追加(解释器&, 值列表& 参数) {
    std::string 路径;
    if (参数.size() < 2 || !取路径(参数[0], 路径)) return 假();
    const std::string 内容 = 取内容(参数[1]);
    // Read under the locks, so no locked writer's update made meanwhile is lost.
    return 值::从布尔(加锁执行(路径, [&] { return 追加(路径, 内容, 原子写文件); }));
}

值 扩展_文件追加(值列表& 参数) {
    std::string 路径;
    if (参数.size() < 2 || !取路径(参数[0], 路径)) return 假();
    return 值::从布尔(追加(路径, 取内容(参数[1]), 扩展_原子写文件));
}

值 内置_追加文本文件(解释器&, 值列表& 参数) { return 扩展_文件追加(参数); }

值 内置_文件删除(解释器&, 值列表& 参数) {
    std::string 路径;
    if (参数.empty() || !取路径(参数[0], 路径)) return 假();
    return 值::从布尔(平台_尝试删除文件(路径));
}

值 内置_文件复制(解释器&, 值列表& 参数) {
    std::string 源, 目标;
    if (参数.size() < 2 || !取路径(参数[0], 源) || !取路径(参数[1], 目标)) return 假();
    return 值::从布尔(平台_复制文件(源, 目标));
}

值 内置_文件重命名(解释器&, 值列表& 参数) {
    std::string 旧, 新;
    if (参数.size() < 2 || !取路径(参数[0], 旧) || !取路径(参数[1], 新)) return 假();
    return 值::从布尔(平台_改名不覆盖(旧, 新));
}

值 内置_文件大小(解释器&, 值列表& 参数) {
    std::string 路径;
    if (参数.empty() || !取路径(参数[0], 路径)) return 值::从数字(-1);
    return 值::从数字(static_cast<double>(平台_文件大小(路径)));
}
