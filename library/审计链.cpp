// The audit chain recorder and 开审计.
#include "library/审计链.h"
#include <memory>
#include <mutex>
#include "core/平台.h"
#include "core/文本转换.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"
#include "library/写入锁.h"
#include "library/数据存储.h"

uint64_t A8_fnv1a(std::string_view 字节) noexcept {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : 字节) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string A8_hex(uint64_t 数) {
    static constexpr char 数字[] = "0123456789abcdef";
    std::string 结果(16, '0');
    for (int i = 15; i >= 0; --i) {
        结果[static_cast<size_t>(i)] = 数字[数 & 0xf];
        数 >>= 4;
    }
    return 结果;
}

bool 审计需记录(解释器& 解) {
    std::lock_guard 锁(解.审计互斥量);
    return 解.审计开启 && !解.回放中;
}

void 审计_设回放中(解释器& 解, bool 回放中) {
    std::lock_guard 锁(解.审计互斥量);
    解.回放中 = 回放中;
}

void A8_审计(解释器& 解, const std::u32string& 原语, const std::u32string& 对象名,
            const std::string& 载荷, const std::string& 状态文本) {
    // The state fingerprint and the line are made before the lock: only the chain's own counters
    // need it.
    const std::string 前态指纹 = A8_hex(A8_fnv1a(状态文本));
    const std::string 原语8 = utf32转utf8(原语);
    const std::string 对象8 = utf32转utf8(对象名);

    std::lock_guard 锁(解.审计互斥量);
    if (!解.审计开启 || 解.回放中) return;
    const std::string 序号 = std::to_string(解.审计序号 + 1);
    std::string 体 = utf32转utf8(解.审计前指纹);
    体.reserve(体.size() + 序号.size() + 原语8.size() + 对象8.size() + 载荷.size() + 24);
    体 += '|'; 体 += 序号; 体 += '|'; 体 += 原语8; 体 += '|'; 体 += 对象8; 体 += '|';
    体 += 载荷; 体 += '|'; 体 += 前态指纹;
    const std::string 链指纹 = A8_hex(A8_fnv1a(体));

    std::string 行;
    行.reserve(体.size() + 40);
    行 += 序号; 行 += '|'; 行 += 链指纹; 行 += '|'; 行 += 原语8;
    行 += "|N"; 行 += std::to_string(对象8.size()); 行 += ':'; 行 += 对象8;
    行 += "|N"; 行 += std::to_string(载荷.size()); 行 += ':'; 行 += 载荷;
    行 += '|'; 行 += 前态指纹; 行 += '\n';

    // The counters move only when the line is in the file, so the chain in memory never runs
    // ahead of the chain on disk; a failed append closes the chain and says so.
    if (!平台_追加写入(utf32转utf8(解.审计链路径), 行)) {
        解.审计开启 = false;
        throw Lumo异常(值(U"审计: 链文件写入失败(" + 解.审计链路径 + U")"), 0);
    }
    解.审计序号 += 1;
    解.审计前指纹 = utf8转utf32(链指纹);
}

值 内置_开审计(解释器& 解, 值列表& 参数) {
    if (参数.empty() || 参数[0].类型 != 值类型枚举::文本 || 参数[0].取文本().串().empty())
        throw Lumo异常(值(U"开审计: 参数必须是(非空文本链文件名)"), 0);
    const std::u32string 给定路径 = 参数[0].取文本().串();
    // Resolved once: a script that changes the current directory later keeps writing this file.
    const std::string 路径8 = 平台_绝对路径(utf32转utf8(给定路径));

    std::lock_guard 锁(解.审计互斥量);
    解.审计开启 = true;
    解.回放中 = false;
    解.审计链路径 = utf8转utf32(路径8);
    解.审计前指纹 = U"0";
    解.审计序号 = 0;
    if (!原子写文件(路径8, std::string_view())) {
        解.审计开启 = false;
        throw Lumo异常(值(U"开审计: 无法创建链文件(" + 给定路径 + U")"), 0);
    }
    return 值::从布尔(true);
}

std::string A8_参数载荷(const 值列表& 参数, size_t n) {
    auto 表 = std::make_shared<值列表>();
    for (size_t i = 1; i < n && i < 参数.size(); ++i) 表->push_back(参数[i]);
    std::string 载荷;
    序列化值递归(值::从列表(std::move(表)), 载荷);
    return 载荷;
}
