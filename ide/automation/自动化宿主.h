// What an automation run needs of the IDE, as a narrow interface: ZQIDE implements it, tests use a
// fake. The IDE steps (project, editor, scans, report, packaging, build, index, rename) are run by
// the real host on the UI thread; the window and input primitives are the worker's own calls.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include "core/文本转换.h"
#include "ide/automation/沙箱规则.h"

// The result of one run.
struct 沙箱执行结果 {
    bool 成功 = false;
    std::string 输出;
    std::string 错误;
    int32_t 耗时毫秒 = 0;
    int32_t 界面模式 = 0;
};

// The sandbox state of one IDE object. The worker writes it while the settings box on the UI
// thread may read it: the flag and the counter are atomic, the path sits behind a lock.
struct 沙箱状态 {
    std::atomic<bool> 沙箱运行中{false};
    int32_t 沙箱超时毫秒 = 10000;
    接口调用计数器 接口调用计数{1000};
    std::atomic<int32_t> 当前脚本权限级别{1};

    void 置当前脚本路径(const std::string& 路径) {
        std::lock_guard<std::mutex> 锁(路径锁_);
        当前脚本路径_ = 路径;
    }
    std::string 当前脚本路径() const {
        std::lock_guard<std::mutex> 锁(路径锁_);
        return 当前脚本路径_;
    }
    // Back to idle: not running, no path, no calls counted.
    void 复位() {
        沙箱运行中.store(false);
        置当前脚本路径({});
        接口调用计数.清零();
    }

private:
    mutable std::mutex 路径锁_;
    std::string 当前脚本路径_;
};

struct 工程文件摘要 {
    std::string 工程名;
    std::string 工程路径;
};
struct 源文件条目 {
    std::string 相对路径;
    std::string 模块;
};
enum class 报告保存结果 { 检测器未绑定, 写入失败, 成功 };
enum class 助手功能 { 代码生成, 代码纠错, 代码重构, 代码解释 };
struct 窗口矩形 {
    int32_t 左 = 0, 上 = 0, 右 = 0, 下 = 0;
};
enum class 鼠标动作 { 左键按下, 左键抬起, 右键按下, 右键抬起, 中键按下, 中键抬起 };

// The windowing and input calls of the window builtins, one per system call they make, so that a
// test can answer and record them.
class 窗口输入接口 {
public:
    virtual ~窗口输入接口() = default;
    // Top-level windows in the system's order until the visitor answers false.
    virtual void 枚举顶层窗口(const std::function<bool(uint64_t)>& 访问) = 0;
    virtual bool 窗口可见(uint64_t 句柄) = 0;
    // The title, at most 511 units.
    virtual 宽字符串 窗口标题(uint64_t 句柄) = 0;
    virtual bool 是窗口(uint64_t 句柄) = 0;
    // The direct child after 之后 (0: the first) in Z order; 0 when there is none.
    virtual uint64_t 下一个子窗口(uint64_t 父, uint64_t 之后) = 0;
    virtual bool 取窗口矩形(uint64_t 句柄, 窗口矩形& 矩形) = 0;
    virtual void 置前台(uint64_t 句柄) = 0;
    virtual void 闪烁(uint64_t 句柄, bool 亮) = 0;
    // Client coordinates of the foreground window to screen ones; unchanged when none is in front.
    virtual void 客户区到屏幕(int32_t& x, int32_t& y) = 0;
    virtual void 置光标(int32_t x, int32_t y) = 0;
    virtual void 鼠标事件(鼠标动作 动作) = 0;
    // One Unicode key record; false when the system took none.
    virtual bool 发送按键(char16_t 单元, bool 抬起) = 0;
};

class 自动化宿主 {
public:
    virtual ~自动化宿主() = default;

    // Panels (each text as given, its line end included) and the tick count.
    virtual void 追加编译日志(const std::string& 文本) = 0;
    virtual void 追加报错日志(const std::string& 文本) = 0;
    virtual void 追加运行输出(const std::string& 文本) = 0;
    virtual uint32_t 毫秒计数() = 0;
    // A pause of a builtin; ends early when the run is told to stop.
    virtual void 睡眠(uint32_t 毫秒) = 0;

    virtual 沙箱状态& 沙箱() = 0;
    virtual int32_t 界面模式() = 0;

    // Project state.
    virtual bool 工程已打开() = 0;
    virtual std::string 工程路径() = 0;  // empty while none is open
    virtual bool 索引器已绑定() = 0;
    virtual bool 构建器已绑定() = 0;
    virtual bool 检测器已绑定() = 0;

    // IDE steps.
    virtual std::optional<工程文件摘要> 读工程文件(const std::string& 路径) = 0;
    // Takes the settings of the project file, marks the project open and binds the services.
    virtual void 打开工程(const std::string& 路径) = 0;
    virtual void 启动全量索引() = 0;
    virtual std::vector<源文件条目> 扫描工程源码() = 0;
    virtual void 启动增量构建() = 0;
    virtual bool 打包EXE() = 0;  // false: nothing was packed
    virtual bool 编辑器已修改() = 0;
    // Puts the bytes in the editor, names the path, clears the modified mark, recolours.
    virtual void 编辑器载入(const std::string& 路径, const std::string& 内容) = 0;
    virtual void 替换全部(const std::string& 查找, const std::string& 替换) = 0;
    virtual void 插入到光标(const 宽字符串& 文本) = 0;
    virtual void 自动缩进() = 0;
    virtual bool 扫描工程缺陷() = 0;  // false: the scan failed
    virtual 报告保存结果 保存缺陷报告(const std::string& 路径) = 0;
    virtual std::string IDE目录() = 0;  // with its trailing separator
    virtual bool 安全重命名(const std::string& 旧名, const std::string& 新名) = 0;
    virtual std::string 代码助手(助手功能 功能, const std::string& 文本) = 0;

    virtual 窗口输入接口& 窗口输入() = 0;
};
