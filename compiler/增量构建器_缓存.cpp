// The build cache 构建缓存.zqbuild, the product snapshot 构建产物快照.zqsnapshot and cleaning
// the output folder. Both files are little-endian, texts UTF-8 with a u32 length before them, the
// fingerprint and the hashes in 64-byte fields padded with NUL bytes.
#include <cstring>
#include "compiler/增量构建器.h"
#include "compiler/构建器内部.h"

using namespace 构建器内部;

namespace {

// The first 20 bytes of "CalvostraZQ构建缓存V1.0" and of "CalvostraZQ构建快照V1.0".
constexpr char 缓存魔数[20] = {'C', 'a', 'l', 'v', 'o', 's', 't', 'r', 'a', 'Z', 'Q',
                               '\xe6', '\x9e', '\x84', '\xe5', '\xbb', '\xba', '\xe7', '\xbc', '\x93'};
constexpr char 快照魔数[20] = {'C', 'a', 'l', 'v', 'o', 's', 't', 'r', 'a', 'Z', 'Q',
                               '\xe6', '\x9e', '\x84', '\xe5', '\xbb', '\xba', '\xe5', '\xbf', '\xab'};

template <class 容器>
void 缓存_写u32(容器& 出, uint32_t v) {
    for (int i = 0; i < 4; ++i) 出.push_back(static_cast<typename 容器::value_type>((v >> (8 * i)) & 0xff));
}

template <class 容器>
void 缓存_写文本(容器& 出, const std::string& 文本) {
    缓存_写u32(出, static_cast<uint32_t>(文本.size()));
    出.insert(出.end(), 文本.begin(), 文本.end());
}

// The text cut or padded with NUL bytes to the 64-byte field.
template <class 容器>
void 缓存_写定长(容器& 出, const std::string& 文本) {
    const size_t n = std::min(文本.size(), 定长字段);
    出.insert(出.end(), 文本.begin(), 文本.begin() + static_cast<std::ptrdiff_t>(n));
    出.insert(出.end(), 定长字段 - n, 0);
}

// Reads fields off the bytes, checking every length against what is left.
struct 缓存读者 {
    const uint8_t* 数据;
    size_t 长度;
    size_t 位置 = 0;

    bool u32(uint32_t& v) {
        if (长度 - 位置 < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(数据[位置 + i]) << (8 * i);
        位置 += 4;
        return true;
    }
    bool 文本(std::string& 出) {
        uint32_t n;
        if (!u32(n) || 长度 - 位置 < n) return false;
        出.assign(reinterpret_cast<const char*>(数据 + 位置), n);
        位置 += n;
        return true;
    }
    // A 64-byte field without its NUL padding, so that it compares equal to the text it was
    // written from (a 16-digit hash or an empty one included).
    bool 定长(std::string& 出) {
        if (长度 - 位置 < 定长字段) return false;
        size_t n = 定长字段;
        while (n > 0 && 数据[位置 + n - 1] == 0) --n;
        出.assign(reinterpret_cast<const char*>(数据 + 位置), n);
        位置 += 定长字段;
        return true;
    }
};

}  // namespace

void 增量构建器::序列化缓存(const 编译缓存快照& 快照, std::vector<uint8_t>& 字节) {
    字节.assign(sizeof 缓存魔数, 0);
    std::memcpy(字节.data(), 缓存魔数, sizeof 缓存魔数);
    缓存_写文本(字节, 快照.工程路径);
    缓存_写定长(字节, 快照.工程指纹);
    缓存_写文本(字节, 快照.时间戳);
    缓存_写文本(字节, 快照.编译器版本);
    缓存_写u32(字节, static_cast<uint32_t>(快照.节点列表.size()));
    for (const 依赖节点& 节点 : 快照.节点列表) {
        缓存_写文本(字节, 节点.文件路径);
        缓存_写定长(字节, 节点.哈希值);
        缓存_写u32(字节, static_cast<uint32_t>(节点.五行归属));
        缓存_写文本(字节, 节点.输出路径);
    }
}

bool 增量构建器::反序列化缓存(编译缓存快照& 快照, const uint8_t* 数据, size_t 长度) {
    if (!数据 || 长度 < sizeof 缓存魔数) return false;
    if (std::memcmp(数据, 缓存魔数, sizeof 缓存魔数) != 0) {
        追加日志("缓存魔数校验失败,文件已损坏或被篡改");
        return false;
    }
    缓存读者 读{数据, 长度, sizeof 缓存魔数};
    if (!读.文本(快照.工程路径) || !读.定长(快照.工程指纹) || !读.文本(快照.时间戳) ||
        !读.文本(快照.编译器版本))
        return false;
    uint32_t 数;
    if (!读.u32(数)) return false;
    快照.节点列表.clear();
    // No room is set aside for the count: a count the bytes cannot hold fails at the first
    // missing record.
    for (uint32_t i = 0; i < 数; ++i) {
        依赖节点 节点;
        uint32_t 五行;
        if (!读.文本(节点.文件路径) || !读.定长(节点.哈希值) || !读.u32(五行) || !读.文本(节点.输出路径))
            return false;
        节点.五行归属 = static_cast<int32_t>(五行);
        快照.节点列表.push_back(std::move(节点));
    }
    快照.节点数 = 数;
    return true;
}

bool 增量构建器::保存缓存(const std::string& 工程路径, const std::string& 工程指纹) {
    if (工程路径.empty()) return false;
    std::vector<uint8_t> 字节;
    size_t 节点数;
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        缓存快照.工程路径 = 工程路径;
        缓存快照.工程指纹 = 工程指纹;
        缓存快照.时间戳 = 获取当前时间戳();
        缓存快照.节点列表 = DAG节点列表;
        缓存快照.节点数 = DAG节点列表.size();
        缓存快照.编译器版本 = 获取编译器版本();
        序列化缓存(缓存快照, 字节);
        节点数 = DAG节点列表.size();
    }
    const std::string 目录 = 输出目录路径(工程路径);
    平台_创建多级目录(目录);
    const std::string 文件 = 连接(目录, 缓存文件名);
    // Replaced as a whole, so an interrupted save leaves the previous cache rather than a short file.
    if (!平台_替换文件(文件, std::string(字节.begin(), 字节.end()))) {
        追加日志("无法写入缓存文件: " + 文件);
        return false;
    }
    追加日志("缓存已保存: " + 文件 + " 节点数=" + std::to_string(节点数));
    return true;
}

bool 增量构建器::加载缓存(const std::string& 工程路径, const std::string& 工程指纹) {
    if (工程路径.empty()) return false;
    const std::string 文件 = 连接(输出目录路径(工程路径), 缓存文件名);
    if (平台_路径种类(文件) == 平台路径种类枚举::不存在 && !平台_是符号链接(文件)) {
        追加日志("缓存文件不存在: " + 文件);
        return false;
    }
    std::string 内容;
    if (!平台_读取文件(文件, 内容)) return false;
    编译缓存快照 读出;
    if (!反序列化缓存(读出, reinterpret_cast<const uint8_t*>(内容.data()), 内容.size())) {
        追加日志("缓存反序列化失败,可能已损坏");
        return false;
    }
    if (读出.工程路径 != 工程路径 || 读出.工程指纹 != 工程指纹.substr(0, 定长字段)) {
        追加日志("缓存工程指纹不匹配,已切换工程");
        return false;
    }
    if (读出.编译器版本 != 获取编译器版本()) {
        追加日志("编译器版本不匹配,缓存失效");
        return false;
    }
    const size_t 数 = 读出.节点列表.size();
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        DAG节点列表 = 读出.节点列表;
        缓存快照 = std::move(读出);
    }
    追加日志("缓存已加载: " + 文件 + " 节点数=" + std::to_string(数));
    return true;
}

bool 增量构建器::生成产物快照(const std::string& 工程路径, const std::string& 工程指纹) {
    if (工程路径.empty()) return false;
    const std::string 文件 = 连接(输出目录路径(工程路径), 快照文件名);
    std::string 产物行;
    uint32_t 产物数 = 0;
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        for (const 依赖节点& 节点 : DAG节点列表) {
            if (!节点.编译成功) continue;
            产物行 += 节点.输出路径;
            产物行 += '\n';
            ++产物数;
        }
    }
    std::string 字节(快照魔数, sizeof 快照魔数);
    缓存_写文本(字节, 工程路径);
    缓存_写定长(字节, 工程指纹);
    缓存_写文本(字节, 获取当前时间戳());
    缓存_写u32(字节, 产物数);
    字节 += 产物行;
    // The output folder is not made here: a build that compiled nothing has none yet.
    if (!平台_替换文件(文件, 字节)) {
        追加日志("无法创建产物快照文件: " + 文件);
        return false;
    }
    追加日志("产物快照已生成: " + 文件 + " 产物数=" + std::to_string(产物数));
    return true;
}

bool 增量构建器::清理缓存(const std::string& 工程路径) {
    if (工程路径.empty()) return false;
    const std::string 名称 = 输出目录副本();
    const std::string 目录 = 连接(工程路径, 名称);
    // Only a plain folder name inside the project is cleaned, never a link, and only of the files
    // the builder itself writes there; whatever else a host keeps in the folder stays.
    const bool 普通名称 = !名称.empty() && 名称 != "." && 名称 != ".." &&
                          名称.find_first_of("\\/:") == std::string::npos;
    if (普通名称 && !平台_是符号链接(目录) && 平台_路径种类(目录) == 平台路径种类枚举::不存在) return true;
    std::vector<std::string> 条目;
    bool 成功 = 普通名称 && !平台_是符号链接(目录) && 平台_路径种类(目录) == 平台路径种类枚举::目录 &&
                平台_列出目录(目录, 条目);
    for (size_t i = 0; 成功 && i < 条目.size(); ++i) {
        const std::string& 名 = 条目[i];
        const bool 自有 = 名 == 缓存文件名 || 名 == 快照文件名 ||
                          (名.size() > 7 && 名.compare(名.size() - 7, 7, ".zq.zqe") == 0);
        if (!自有) continue;
        const std::string 路径 = 连接(目录, 名);
        if (平台_路径种类(路径) == 平台路径种类枚举::目录) continue;
        成功 = 平台_尝试删除文件(路径);
    }
    if (!成功) {
        追加日志("清理缓存失败: " + 目录);
        return false;
    }
    {
        std::lock_guard<std::mutex> 守(互斥锁);
        DAG节点列表.clear();
        编译任务列表.clear();
        缓存快照.节点列表.clear();
        缓存快照.节点数 = 0;
    }
    追加日志("缓存已清理: " + 目录);
    return true;
}
