// The two engines against each other: every program the parser accepts runs with slots, in name
// mode and by tree walking, and the three must print the same (and never crash). Inputs that
// could run for long or touch the outside world are skipped: while loops, numbers of more than
// two digits (so counted loops stay short), and the builtins of files, time, threads and the
// network. A break or continue at the top level ends the run only under the bytecode, so with
// either word present the tree-walking run is not compared.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include "core/文本转换.h"
#include "frontend/语法分析器.h"
#include "frontend/语法错误异常.h"
#include "frontend/词法分析器.h"
#include "interpreter/解释器.h"

namespace {

bool 可运行(const std::string& 源码) {
    static const char* const 禁词[] = {
        "当", "阴", "阳", "定时", "睡眠", "时间", "文件", "目录", "路径", "网络", "DLL", "动态库",
        "对话框", "数据", "写入", "追加", "审计", "回放", "落盘", "派发", "事件", "订阅", "汇合",
        "等待", "异步", "线程", "JSON", "位图", "参数", "环境", "设置当前", "世界", "记忆", "目标",
        "状态机", "转移",
    };
    for (const char* 词 : 禁词)
        if (源码.find(词) != std::string::npos) return false;
    int 连续数字 = 0;
    for (char 字 : 源码) {
        连续数字 = (字 >= '0' && 字 <= '9') ? 连续数字 + 1 : 0;
        if (连续数字 > 2) return false;
    }
    return 源码.size() <= 2048;
}

std::string 运行(const std::shared_ptr<程序节点>& 程序, bool 字节码, bool 槽化) {
    auto 输出 = std::make_shared<std::string>();
    解释器 解;
    解.字节码开关 = 字节码;
    解.槽化开关 = 槽化;
    for (const char32_t* 名 : {U"输出", U"输出换行"}) {
        解.注册内置函数(名, 内置可调用([输出](解释器&, 值列表& 参数) {
            *输出 += 参数.empty() ? std::string() : utf32转utf8(参数[0].转文本());
            *输出 += '\n';
            return 值();
        }));
    }
    try {
        解.执行(程序);
    } catch (const std::exception& 异常) {
        *输出 += "!异常 " + std::string(异常.what());
    }
    return *输出;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
    const std::string 源码(reinterpret_cast<const char*>(数据), 长度);
    if (!可运行(源码)) return 0;
    // Each engine gets a tree of its own: the nodes carry caches that a run fills.
    std::shared_ptr<程序节点> 树[3];
    try {
        for (auto& 程序 : 树) {
            词法分析器 词法(源码);
            语法分析器 分析器(词法.分析());
            程序 = 分析器.解析();
        }
    } catch (const 语法错误异常&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
    const std::string 槽 = 运行(树[0], true, true);
    const std::string 名 = 运行(树[1], true, false);
    // Running out of native stack depends on frame sizes, which differ between the engines.
    if (槽.find("栈空间") != std::string::npos || 名.find("栈空间") != std::string::npos) return 0;
    if (槽 != 名) {
        std::fprintf(stderr, "slot and name mode differ:\n--- slots\n%s\n--- names\n%s\n", 槽.c_str(), 名.c_str());
        std::abort();
    }
    if (源码.find("中断") != std::string::npos || 源码.find("继续") != std::string::npos) return 0;
    const std::string 树走 = 运行(树[2], false, false);
    if (树走.find("栈空间") != std::string::npos) return 0;
    if (槽 != 树走) {
        std::fprintf(stderr, "bytecode and tree walking differ:\n--- bytecode\n%s\n--- tree\n%s\n", 槽.c_str(), 树走.c_str());
        std::abort();
    }
    return 0;
}
