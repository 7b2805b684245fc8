/*
 * Runs a packed program's source through the lexer, parser, module linker and interpreter, turning
 * each failure into error text, and searches an image for the packed-runtime marker, whose bytes
 * this code keeps only in reverse order.
 */
#include "ide/shell/打包模式.h"
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>
#include "core/文本转换.h"
#include "frontend/模块收集.h"
#include "frontend/模块文件源.h"
#include "frontend/模块链接器.h"
#include "frontend/词法分析器.h"
#include "frontend/语法分析器.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/解释器.h"
#include "interpreter/运行时错误.h"

std::string 执行嵌入源码(const std::string& 源码, const std::map<std::string, std::string>& 源码条目,
                         打包运行时注册函数 注册) {
    try {
        词法分析器 词法(源码);
        auto 令牌 = 词法.分析();
        语法分析器 语法(令牌);
        auto 程序 = 语法.解析();
        const 包内模块源 模块源(源码条目);
        std::string 链接错误;
        std::vector<std::string> 链接日志;
        // The program is linked under the packed main entry's name, so its imports resolve first
        // against 模块源 built from the source entries.
        if (!模块链接器::链接(程序, std::string(包内模块源::包内前缀) + 主程序条目名, 链接错误, 链接日志, nullptr,
                              &模块源))
            throw std::runtime_error(链接错误);
        解释器 解;
        if (注册) 注册(解);
        解.执行(程序);
        return {};
    } catch (const Lumo异常& 异常) {
        return "未捕获的Lumo异常(行" + std::to_string(异常.行号) + "): " + utf32转utf8(异常.值对象.转文本());
    } catch (const std::exception& 异常) {
        return 报告文本(异常);
    }
}

namespace {

struct 倒序标记 {
    char 字节[sizeof 打包运行时标记 - 1];
};

constexpr 倒序标记 倒写标记() {
    倒序标记 出{};
    for (size_t i = 0; i < sizeof 出.字节; ++i) 出.字节[i] = 打包运行时标记[sizeof 出.字节 - 1 - i];
    return 出;
}

const 倒序标记 打包运行时标记_倒序 = 倒写标记();

}  // namespace

bool 映像含打包运行时标记(const std::vector<uint8_t>& 映像) {
    std::vector<uint8_t> 标记;
    const volatile char* 倒 = 打包运行时标记_倒序.字节;
    // Reads the reversed bytes from last to first through a volatile pointer, so the marker in
    // forward order exists only at run time; its terminating NUL is not part of it.
    for (size_t i = sizeof 打包运行时标记_倒序.字节; i-- > 0;) 标记.push_back(uint8_t(倒[i]));
    return std::search(映像.begin(), 映像.end(), std::boyer_moore_horspool_searcher(标记.begin(), 标记.end())) !=
           映像.end();
}
