// 虚拟机V2: the stack machine that runs the instruction section of a ZQE file.
//
// A host constructs one object, loads a file (加载文件) and runs it (执行), as often as it likes;
// variables, user functions and the block and layer state survive from run to run. Loading and
// running report failure as false with a message in 最后错误; inside a run every fault throws
// 虚拟机异常 and only 执行 catches. The object starts no thread and locks nothing.
//
// Three modes, chosen before loading: 0 runs the instructions only (the digest is not checked),
// 1 loads only the metadata and runs only the compliance checks, 2 (and any other value) loads
// the whole verified file, runs the checks without heeding their verdict, then the instructions,
// with the call and variable guards applied to every call, load and store.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "bytecode_vm/虚拟机守卫视图.h"
#include "compiler/元数据解析器.h"
#include "compiler/架构合规报告.h"
#include "compiler/运行指令.h"
#include "core/值类型.h"

class 函数对象;

ZQ_VM_NAMESPACE_BEGIN

class 虚拟机V2;

// The VM's run-time error; carries only its message (UTF-8).
class 虚拟机异常 : public std::runtime_error {
public:
    explicit 虚拟机异常(const std::string& 消息) : std::runtime_error(消息) {}
};

// One level of variables. The VM only ever has its global scope and, in the IDE build, the scope
// of the user function being run.
struct 虚拟机作用域 {
    std::unordered_map<std::u32string, 值> 变量;
    虚拟机作用域* 父 = nullptr;

    // Replaces the value of the nearest scope of the chain that has the name; false (and nothing
    // changed) when none has it.
    bool 赋值(const std::u32string& 名, 值 新值);
    // The value of the nearest scope that has the name, or null.
    值* 查找(const std::u32string& 名);
};

using 虚拟机内置函数 = std::function<值(虚拟机V2&, 值列表&)>;

enum 单步模式 : int32_t { 运行到断点 = 0, 单步进入 = 1, 单步跳过 = 2, 单步跳出 = 3 };

// A user function with its own instructions (IDE build). Jump targets index 指令列表.
struct 用户函数记录 {
    std::u32string 名称;
    std::vector<std::u32string> 参数表;
    std::u32string 所属板块 = U"无";
    std::vector<运行指令> 指令列表;
};

class 虚拟机V2 {
public:
    虚拟机V2();
    ~虚拟机V2();
    虚拟机V2(const 虚拟机V2&) = delete;
    虚拟机V2& operator=(const 虚拟机V2&) = delete;

    // ---- loading and running ----
    bool 加载文件(const std::string& utf8路径);
    bool 反序列化指令段(const std::vector<uint8_t>& 字节);
    bool 执行();
    bool 加载并执行(const std::string& utf8路径);

    void 压入栈顶(值 v) { 操作数栈.push_back(std::move(v)); }
    值 弹出栈顶();
    值& 栈顶();

    // ---- instructions ----
    bool 执行指令列表();
    void 执行加载类指令(const 运行指令& 指令);
    void 执行运算类指令(const 运行指令& 指令);
    void 执行控制流指令(const 运行指令& 指令);
    void 执行函数类指令(const 运行指令& 指令);
    void 执行容器类指令(const 运行指令& 指令);
    void 执行五行调度指令(const 运行指令& 指令);
    // A builtin or a user function by name; the entry for host code too.
    值 调用函数(const std::u32string& 名称, 值列表 参数);

    // ---- builtins ----
    void 注册内置函数(std::u32string 名称, 虚拟机内置函数 函数);
    const std::unordered_map<std::u32string, 虚拟机内置函数>& 内置表() const { return 内置函数表; }

    // ---- blocks, layers and guards ----
    void 进入板块(const std::u32string& 名);
    void 退出板块();
    void 进入层级(const std::u32string& 名);
    void 退出层级();
    bool 检查函数调用权限(const std::u32string& 名) const;
    bool 检查变量访问权限(const std::u32string& 名) const;
    bool 执行架构合规检测();
    void 执行板块隔离检测();
    void 执行层级校验();
    void 执行注解调度();

    // ---- debugging ----
    bool 调试执行(单步模式 模式);
    bool 调试单步(单步模式 模式) { return 调试执行(模式); }
    bool 调试模式执行循环();
    bool 应当暂停() const;
    void 重置调试();
    int32_t 获取当前行号() const;
    const 值* 查询本地变量(const std::u32string& 名) const;
    std::vector<std::pair<std::u32string, 值>> 获取当前作用域变量() const;
    std::vector<std::pair<std::u32string, 值>> 获取变量快照() const { return 获取当前作用域变量(); }
    bool 加载行号映射(const std::string& utf8路径);
    // The breakpoint set has no operation of its own in the instruction set; a debugger host
    // edits it here.
    void 设置断点(int32_t 行) { 断点集合.insert(行); }
    void 清除断点(int32_t 行) { 断点集合.erase(行); }

    // ---- IDE build: user functions with instructions of their own ----
    值 调用用户函数(const 用户函数记录& 函数, 值列表 参数);

    // ---- state (public: the host and the debugger read it) ----
    int32_t 运行模式 = 2;
    std::string 最后错误;
    std::vector<运行指令> 指令列表;
    std::vector<值> 操作数栈;
    std::unique_ptr<虚拟机作用域> 当前作用域;
    std::unordered_map<std::u32string, std::shared_ptr<函数对象>> 用户函数表;
    uint64_t 程序计数器 = 0;
    int32_t 调试状态 = 0;  // 0 idle, 1 running, 2 paused, 3 finished
    std::vector<int32_t> 行号表;
    std::string 映射源文件;
    std::unordered_set<int32_t> 断点集合;
    int32_t 当前单步模式 = 0;
    int32_t 步过深度 = 0;
    int32_t 步出深度 = 0;
    std::vector<uint64_t> 调用帧栈;
    元数据解析器 元数据;     // the stored tree of the last load that read one (modes 1 and 2)
    架构合规报告 合规报告;
    std::u32string 当前板块 = U"无";
    std::u32string 当前层级 = U"全局";
    std::vector<std::u32string> 板块栈;
    std::vector<std::u32string> 层级栈;

    // IDE build only (present in both so the layout is one).
    std::unordered_map<std::u32string, 用户函数记录> 带体函数表;
    虚拟机作用域* 调用作用域 = nullptr;  // while set, loads and stores start here
    值 返回槽;
    bool 返回标志 = false;

private:
    std::unordered_map<std::u32string, 虚拟机内置函数> 内置函数表;
    mutable 虚拟机守卫视图 守卫视图_;  // the guards' answers from 元数据, refreshed when it changes

    void 初始化内置函数();
    // One instruction after the counter has passed it; false for an unknown opcode (最后错误 set).
    bool 分派(const 运行指令& 指令);
    虚拟机作用域& 起始作用域() { return 调用作用域 ? *调用作用域 : *当前作用域; }
};

// The advice text of a refused cross-block call (IDE build), UTF-8.
std::string 生成跨域调用建议(const std::u32string& 调用方板块, const std::u32string& 被调方板块,
                             const std::u32string& 函数名);

ZQ_VM_NAMESPACE_END
