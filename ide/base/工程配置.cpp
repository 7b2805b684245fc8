/*
 * Writes and reads the project settings text from two tables of keys, each entry pairing a key
 * with a pointer to one field of 工程配置 and that field's kind. The writer walks 基础键 and then 新增键
 * under fixed comment headers. The reader splits the text into lines with CR removed, skips
 * comments and lines without '=', and looks each key up in the same two tables. A field added to a
 * table is therefore both written and read.
 */
#include "ide/base/工程配置.h"
#include "ide/base/文本行.h"
#include "core/数值转换.h"
#include <cstdlib>

namespace {

// Every field once: the key, and where it lives in the record.
enum class 配置种类 { 文本, 开关, 整数 };
// Only the member pointer matching 种类 is set; the other two stay null, and both 配置_写键 and 配置_读键
// dereference only the one their switch on 种类 selects.
struct 配置键 {
    const char* 键;
    配置种类 种类;
    std::string 工程配置::*文本 = nullptr;
    bool 工程配置::*开关 = nullptr;
    int32_t 工程配置::*整数 = nullptr;
};

constexpr 配置键 文(const char* 键, std::string 工程配置::*字段) { return {键, 配置种类::文本, 字段, nullptr, nullptr}; }
constexpr 配置键 开(const char* 键, bool 工程配置::*字段) { return {键, 配置种类::开关, nullptr, 字段, nullptr}; }
constexpr 配置键 整(const char* 键, int32_t 工程配置::*字段) { return {键, 配置种类::整数, nullptr, nullptr, 字段}; }

const 配置键 基础键[] = {
    文("工程名", &工程配置::工程名),     文("工程路径", &工程配置::工程路径), 文("主文件", &工程配置::主文件),
    文("输出目录", &工程配置::输出目录), 文("图标路径", &工程配置::图标路径), 文("版本号", &工程配置::版本号),
    开("启用加密", &工程配置::启用加密), 文("主题", &工程配置::主题),         整("窗口宽度", &工程配置::窗口宽度),
    整("窗口高度", &工程配置::窗口高度),
};
const 配置键 新增键[] = {
    文("运行环境", &工程配置::运行环境),     文("打包规则", &工程配置::打包规则),
    文("国密哈希值", &工程配置::国密哈希值), 文("时间戳凭证", &工程配置::时间戳凭证),
    文("金模块路径", &工程配置::金模块路径), 文("木模块路径", &工程配置::木模块路径),
    文("水模块路径", &工程配置::水模块路径), 文("火模块路径", &工程配置::火模块路径),
    文("土模块路径", &工程配置::土模块路径), 文("资源路径", &工程配置::资源路径),
    文("依赖库路径", &工程配置::依赖库路径), 文("构建输出路径", &工程配置::构建输出路径),
    文("发布产物路径", &工程配置::发布产物路径), 开("增量编译", &工程配置::增量编译),
    开("调试模式", &工程配置::调试模式),
};

void 配置_写键(std::string& 文本, const 工程配置& 配置, const 配置键& 项) {
    文本 += 项.键;
    文本 += '=';
    switch (项.种类) {
    case 配置种类::文本: 文本 += 配置.*项.文本; break;
    // Switches are written as 是/否; the reader takes only 是 as true, so any other value reads back
    // as false.
    case 配置种类::开关: 文本 += 配置.*项.开关 ? "是" : "否"; break;
    case 配置种类::整数: 文本 += std::to_string(配置.*项.整数); break;
    }
    文本 += '\n';
}

void 配置_读键(工程配置& 配置, std::string_view 键, std::string_view 值) {
    // A linear search over both tables in which the first matching key wins; a key found in
    // neither table changes nothing.
    for (const std::pair<const 配置键*, size_t> 表 : {std::pair{基础键, std::size(基础键)}, std::pair{新增键, std::size(新增键)}}) {
        for (size_t i = 0; i < 表.second; ++i) {
            const 配置键& 项 = 表.first[i];
            if (键 != 项.键) continue;
            switch (项.种类) {
            case 配置种类::文本: 配置.*项.文本 = std::string(值); break;
            case 配置种类::开关: 配置.*项.开关 = 值 == "是"; break;
            case 配置种类::整数: 配置.*项.整数 = 文本前缀整数(值); break;
            }
            return;
        }
    }
}

}  // namespace

std::string 工程配置文本(const 工程配置& 配置) {
    std::string 文本 = "# ZQ工程配置文件 V2.0(完整工程级配置)\n"
                       "# 版权所有 Lumo工具链 保留所有权利\n"
                       "\n"
                       "# === 基础信息 ===\n";
    for (const 配置键& 项 : 基础键) 配置_写键(文本, 配置, 项);
    文本 += "\n# === V2.0新增字段 ===\n";
    for (const 配置键& 项 : 新增键) 配置_写键(文本, 配置, 项);
    return 文本;
}

void 解析工程配置(std::string_view 文本, 工程配置& 配置) {
    逐文本行(文本, true, [&](std::string_view 行) {
        if (行.empty() || 行[0] == '#') return;
        const size_t 等号 = 行.find('=');
        if (等号 == std::string_view::npos) return;
        // The line is split at its first '=', so a value may itself contain '='. The key is
        // compared untrimmed, so a key with a leading space matches nothing.
        配置_读键(配置, 行.substr(0, 等号), 行.substr(等号 + 1));
    });
}
