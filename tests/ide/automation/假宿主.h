// A host of automation runs for tests: panels kept as texts, a clock the test moves (or that
// moves by itself on every read), IDE steps that answer from fields and record their calls, and
// window and input calls over a small table of windows.
#pragma once
#include <atomic>
#include <map>
#include <vector>
#include "core/数值转换.h"
#include "ide/automation/自动化宿主.h"

// Fake window and input calls: windows live in 顶层, and each focus, flash, cursor, mouse and
// accepted key-down call appends one text line to 记录.
class 假窗口输入 final : public 窗口输入接口 {
public:
    struct 窗口 {
        uint64_t 句柄;
        std::u16string 标题;
        bool 可见;
        std::vector<uint64_t> 子窗口;
        窗口矩形 矩形;
    };
    std::vector<窗口> 顶层;
    std::vector<std::string> 记录;
    // 按键数 counts every 发送按键 call, key-ups included; with 拒绝按键自第 = 2, calls 0 and 1 are accepted
    // and every later one returns false.
    int32_t 拒绝按键自第 = -1;  // key records from this one on are refused (-1: none)
    int32_t 按键数 = 0;

    // Linear search over 顶层; with duplicate handles the first match wins, and an unknown handle
    // gives nullptr, which every caller below treats as absent.
    const 窗口* 找(uint64_t h) const {
        for (const auto& w : 顶层)
            if (w.句柄 == h) return &w;
        return nullptr;
    }
    // Enumeration stops as soon as the visitor returns false, so a visitor can end the walk early.
    void 枚举顶层窗口(const std::function<bool(uint64_t)>& 访问) override {
        for (const auto& w : 顶层)
            if (!访问(w.句柄)) return;
    }
    bool 窗口可见(uint64_t h) override { return 找(h) && 找(h)->可见; }
    宽字符串 窗口标题(uint64_t h) override {
        const 窗口* w = 找(h);
        return w ? 宽字符串(w->标题.begin(), w->标题.end()) : 宽字符串();
    }
    bool 是窗口(uint64_t h) override { return 找(h) != nullptr; }
    // With 之后 = 0 this gives the first child; otherwise the child after the match. Children {5,
    // 6}: after 5 gives 6, after 6 gives 0, and an unlisted 9 runs i to the end and also gives 0.
    uint64_t 下一个子窗口(uint64_t 父, uint64_t 之后) override {
        const 窗口* w = 找(父);
        if (!w) return 0;
        size_t i = 0;
        if (之后 != 0)
            while (i < w->子窗口.size() && w->子窗口[i++] != 之后) {}
        return i < w->子窗口.size() ? w->子窗口[i] : 0;
    }
    bool 取窗口矩形(uint64_t h, 窗口矩形& r) override {
        if (!找(h)) return false;
        r = 找(h)->矩形;
        return true;
    }
    void 置前台(uint64_t h) override { 记录.push_back("前台 " + std::to_string(h)); }
    void 闪烁(uint64_t h, bool 亮) override { 记录.push_back(亮 ? "闪亮" : "闪灭"); }
    // The offset of (100, 200) is added in double, so the sum cannot overflow int32_t before 饱和i32
    // turns it back.
    void 客户区到屏幕(int32_t& x, int32_t& y) override { x = 饱和i32(x + 100.0), y = 饱和i32(y + 200.0); }
    void 置光标(int32_t x, int32_t y) override { 记录.push_back("光标 " + std::to_string(x) + "," + std::to_string(y)); }
    void 鼠标事件(鼠标动作 动作) override { 记录.push_back("鼠标 " + std::to_string(static_cast<int>(动作))); }
    bool 发送按键(char16_t 单元, bool 抬起) override {
        const bool 收 = 拒绝按键自第 < 0 || 按键数 < 拒绝按键自第;
        ++按键数;
        // A refused key is still counted, and key-ups are never written, so 记录 shows one line per
        // accepted press.
        if (收 && !抬起) 记录.push_back("键 " + std::to_string(static_cast<int>(单元)));
        return 收;
    }
};

// Fake automation host: IDE steps answer from the public fields below and append their name to 调用
// in call order.
class 假宿主 final : public 自动化宿主 {
public:
    // 日志锁 serialises appends to the three logs, which can come from the worker thread while the
    // test thread reads.
    std::mutex 日志锁;
    std::string 编译日志, 报错日志, 运行输出;
    std::atomic<uint32_t> 时刻{1000};
    std::atomic<uint32_t> 每读前进{0};
    uint32_t 睡眠总计 = 0;
    沙箱状态 状态;
    int32_t 模式 = 0;
    bool 已开工程 = false, 索引绑定 = false, 构建绑定 = false, 检测绑定 = false;
    std::string 工程目录;
    std::map<std::string, 工程文件摘要> 工程文件;
    std::vector<源文件条目> 源文件;
    bool 打包成功 = true, 扫描成功 = true, 已修改 = false, 重命名允许 = true;
    报告保存结果 报告结果 = 报告保存结果::成功;
    std::string IDE目录值 = "/IDE/";
    std::vector<std::string> 调用;  // the IDE steps in order
    std::function<void()> 扫描钩子;
    假窗口输入 窗口;

    void 追加编译日志(const std::string& t) override { std::lock_guard<std::mutex> 锁(日志锁); 编译日志 += t; }
    void 追加报错日志(const std::string& t) override { std::lock_guard<std::mutex> 锁(日志锁); 报错日志 += t; }
    void 追加运行输出(const std::string& t) override { std::lock_guard<std::mutex> 锁(日志锁); 运行输出 += t; }
    // fetch_add returns the value before the step: with 每读前进 = 4000, reads give 1000, 5000, 9000,
    // so time passes without any real waiting.
    uint32_t 毫秒计数() override { return 时刻.fetch_add(每读前进.load()) ; }
    // Nothing waits; the requested time is only summed.
    void 睡眠(uint32_t 毫秒) override { 睡眠总计 += 毫秒; }
    沙箱状态& 沙箱() override { return 状态; }
    int32_t 界面模式() override { return 模式; }
    bool 工程已打开() override { return 已开工程; }
    std::string 工程路径() override { return 已开工程 ? 工程目录 : std::string(); }
    bool 索引器已绑定() override { return 索引绑定; }
    bool 构建器已绑定() override { return 构建绑定; }
    bool 检测器已绑定() override { return 检测绑定; }
    std::optional<工程文件摘要> 读工程文件(const std::string& 路径) override {
        auto it = 工程文件.find(路径);
        if (it == 工程文件.end()) return std::nullopt;
        return it->second;
    }
    // The call is recorded first; an unknown path then makes at() throw std::out_of_range.
    void 打开工程(const std::string& 路径) override {
        调用.push_back("打开工程 " + 路径);
        工程目录 = 工程文件.at(路径).工程路径;
        已开工程 = true;
    }
    void 启动全量索引() override { 调用.push_back("索引"); }
    // 扫描钩子 runs inside the step, after "扫描" is recorded and before 源文件 is returned, so a test can
    // block or reenter here.
    std::vector<源文件条目> 扫描工程源码() override { 调用.push_back("扫描"); if (扫描钩子) 扫描钩子(); return 源文件; }
    void 启动增量构建() override { 调用.push_back("构建"); }
    bool 打包EXE() override { 调用.push_back("打包"); return 打包成功; }
    bool 编辑器已修改() override { return 已修改; }
    void 编辑器载入(const std::string& 路径, const std::string& 内容) override { 调用.push_back("载入 " + 路径 + " " + 内容); }
    void 替换全部(const std::string& 查, const std::string& 替) override { 调用.push_back("替换 " + 查 + " " + 替); }
    void 插入到光标(const 宽字符串& 文本) override { 调用.push_back("插入 " + 宽字符串转utf8(文本)); }
    void 自动缩进() override { 调用.push_back("缩进"); }
    bool 扫描工程缺陷() override { 调用.push_back("缺陷扫描"); return 扫描成功; }
    报告保存结果 保存缺陷报告(const std::string& 路径) override { 调用.push_back("报告 " + 路径); return 报告结果; }
    std::string IDE目录() override { return IDE目录值; }
    bool 安全重命名(const std::string& 旧, const std::string& 新) override { 调用.push_back("重命名 " + 旧 + " " + 新); return 重命名允许; }
    std::string 代码助手(助手功能 功能, const std::string& 文本) override {
        return "成功:助手" + std::to_string(static_cast<int>(功能)) + "[" + 文本 + "]";
    }
    窗口输入接口& 窗口输入() override { return 窗口; }
};
