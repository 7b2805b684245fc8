// zq_dump ide-build: the IDE's own project build run step by step in one instance over a project
// folder (settings from its .zqpro, the folder itself as the project path). Steps: f7, shift-f7 and
// touch:REL (creates the file when missing, else moves its write time one second on). Per step the
// compile-log and error-log texts appended during it, the status messages and the boxes (answered
// No, or OK for a box with one button).
#include <string>
#include <vector>
#include "core/JSON值.h"
#include "core/平台.h"
#include "ide/base/工程配置.h"
#include "ide/run/工程编译器.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

const char* 构建_图标名(框图标枚举 图标) {
    switch (图标) {
        case 框图标枚举::信息: return "information";
        case 框图标枚举::警告: return "warning";
        case 框图标枚举::错误: return "error";
        case 框图标枚举::问题: return "question";
        default: return "none";
    }
}

const char* 构建_按钮名(框按钮枚举 按钮) {
    switch (按钮) {
        case 框按钮枚举::确定取消: return "okcancel";
        case 框按钮枚举::是否: return "yesno";
        case 框按钮枚举::是否取消: return "yesnocancel";
        default: return "ok";
    }
}

// The shell as the dump sees it: every text kept for the step being run.
class 转储外壳 final : public IDE外壳, public 交互服务, public 时钟源 {
public:
    std::string 编译日志, 报错日志;
    JSON值 状态 = JSON值::创建数组();
    JSON值 框 = JSON值::创建数组();

    void 追加编译日志(const std::string& t) override { 编译日志 += t; }
    void 追加运行输出(const std::string&) override {}
    void 追加报错日志(const std::string& t) override { 报错日志 += t; }
    void 追加输出(const std::string&) override {}
    void 写调试日志(const std::string&) override {}
    void 清空输出面板() override {}
    std::string 取编辑器文本() override { return {}; }
    void 置编辑器文本(const std::string&) override {}
    编辑选区 取编辑器选区() override { return {}; }
    void 置编辑器选区(int64_t, int64_t) override {}
    void 替换编辑器选区(const std::string&, bool) override {}
    void 刷新状态栏(const std::string& 消息) override { 状态.追加元素(JSON值::创建字符串(消息)); }
    int32_t 新建标签页(const std::string&) override { return 0; }
    void 切换标签页(int32_t) override {}
    void 刷新标签栏() override {}
    void 刷新行号栏() override {}
    void 刷新语法高亮() override {}
    交互服务& 交互() override { return *this; }
    时钟源& 时钟() override { return *this; }

    框答复枚举 消息框(const std::string& 文本, const std::string& 标题, 框图标枚举 图标, 框按钮枚举 按钮) override {
        JSON值 o = JSON值::创建对象();
        o.设字段("caption", JSON值::创建字符串(标题));
        o.设字段("text", JSON值::创建字符串(文本));
        o.设字段("icon", JSON值::创建字符串(构建_图标名(图标)));
        o.设字段("buttons", JSON值::创建字符串(构建_按钮名(按钮)));
        框.追加元素(std::move(o));
        return 按钮 == 框按钮枚举::确定 ? 框答复枚举::确定 : 按钮 == 框按钮枚举::确定取消 ? 框答复枚举::取消 : 框答复枚举::否;
    }
    std::string 选择打开文件(const std::vector<文件筛选>&, size_t) override { return {}; }
    std::string 选择保存文件(const std::vector<文件筛选>&, const std::string&) override { return {}; }
    std::string 选择文件夹(const std::string&) override { return {}; }
    bool 输入文本(const std::string&, const std::string&, std::string&) override { return false; }

    uint32_t 毫秒计数() override { return 0; }
    日期时间 本地时间() override { return {}; }
    日期时间 UTC时间() override { return {}; }

    JSON值 取步骤(const std::string& 步骤) {
        JSON值 o = JSON值::创建对象();
        o.设字段("step", JSON值::创建字符串(步骤));
        o.设字段("compile_log", JSON值::创建字符串(编译日志));
        o.设字段("error_log", JSON值::创建字符串(报错日志));
        o.设字段("status", std::move(状态));
        o.设字段("boxes", std::move(框));
        编译日志.clear();
        报错日志.clear();
        状态 = JSON值::创建数组();
        框 = JSON值::创建数组();
        return o;
    }
};

// touch:REL: a missing file is created empty; an existing one gets its write time one second on.
bool 构建_触碰(const std::string& 路径) {
    if (平台_路径种类(路径) == 平台路径种类枚举::不存在) return 平台_替换文件(路径, "");
    int64_t 秒 = 0;
    return 平台_修改时间(路径, 秒) && 平台_设置修改时间(路径, 秒 + 1);
}

constexpr const char* 构建用法 = "ide-build PROJECT_DIR STEP... (f7 | shift-f7 | touch:REL)";
int 命令IDE构建(const std::vector<std::string>& 参数) {
    if (参数.size() < 2) {
        std::fprintf(stderr, "usage: zq_dump %s\n", 构建用法);
        return 2;
    }
    std::string 目录 = 参数[0];
    while (目录.size() > 1 && (目录.back() == '/' || 目录.back() == 平台_路径分隔符())) 目录.pop_back();
    工程配置 配置;
    std::string 文本;
    if (平台_读取文件(目录 + 平台_路径分隔符() + "项目配置文件.zqpro", 文本)) 解析工程配置(文本, 配置);
    配置.工程路径 = 目录;
    const bool 已打开 = true;
    转储外壳 外壳;
    工程编译器 编译器(外壳, 配置, 已打开);
    编译器.IDE目录 = 平台_所在目录(平台_自身路径());
    JSON值 结果 = JSON值::创建数组();
    for (size_t i = 1; i < 参数.size(); ++i) {
        const std::string& 步骤 = 参数[i];
        if (步骤 == "f7") {
            编译器.编译整个工程();
        } else if (步骤 == "shift-f7") {
            编译器.增量编译();
        } else if (步骤.rfind("touch:", 0) == 0 && 步骤.size() > 6) {
            const std::string 路径 = 目录 + 平台_路径分隔符() + 步骤.substr(6);
            if (!构建_触碰(路径)) {
                std::fprintf(stderr, "cannot touch %s\n", 路径.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "unknown step %s\nusage: zq_dump %s\n", 步骤.c_str(), 构建用法);
            return 2;
        }
        结果.追加元素(外壳.取步骤(步骤));
    }
    打印JSON(结果);
    return 0;
}

const 转储命令登记 登记IDE构建("ide-build", 命令IDE构建, 构建用法);

}  // namespace
