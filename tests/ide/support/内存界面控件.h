// The main window's controls held in memory, for native tests of the shell's logic: texts per
// control (the editor's with LF paragraph ends), the selection with its change reports, coloured
// appends, posted compile-log texts waiting for the UI thread, menu checks and window changes.
#pragma once
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "core/文本转换.h"
#include "ide/shell/界面控件.h"

class 内存界面控件 : public 界面控件 {
public:
    struct 着色段 {
        std::string 文本;
        uint32_t 颜色;
    };
    bool 主窗口在 = true;
    std::map<控件枚举, std::string> 文本;
    编辑选区 选区;
    std::vector<着色段> 着色;
    std::map<int32_t, bool> 勾选;
    uint32_t 背景色 = 0;
    主题配色 配色;
    int 全屏次数 = 0, 填满次数 = 0, 关闭次数 = 0, 布局次数 = 0;
    bool 全屏 = false;
    std::thread::id 界面线程 = std::this_thread::get_id();
    int 像素每字节 = 7;  // segment width = bytes × this

    // Applies the posted texts, then runs the queued jobs, as the UI thread's message loop would.
    void 派发() {
        std::deque<std::string> 队列;
        std::deque<std::function<void()>> 作业;
        {
            std::lock_guard<std::mutex> 守(锁);
            队列.swap(待投递);
            作业.swap(待作业);
        }
        for (const std::string& 文 : 队列) 文本[控件枚举::编译日志框] += 文;
        for (auto& 项 : 作业) 项();
    }
    size_t 待派发数() {
        std::lock_guard<std::mutex> 守(锁);
        return 待投递.size();
    }
    size_t 待派发作业数() {
        std::lock_guard<std::mutex> 守(锁);
        return 待作业.size();
    }

    // Told of each change of the editor's selection, as the system's control reports one
    // (EN_SELCHANGE): a move that leaves it where it was is not reported.
    std::function<void()> 选区通知;

    bool 有主窗口() override { return 主窗口在; }
    bool 存在(控件枚举 控件) override { return 文本.count(控件) > 0; }
    std::string 取文本(控件枚举 控件) override { return 文本[控件]; }
    void 置文本(控件枚举 控件, const std::string& 新) override {
        文本[控件] = 控件 == 控件枚举::编辑器 && 编辑器容纳 ? 编辑器容纳(新) : 新;
        if (控件 == 控件枚举::编辑器) {
            const int64_t 尾 = int64_t(utf8转宽字符串(文本[控件]).size());
            编辑器格式.assign(size_t(尾), {});
            移选区(置文本光标在末尾 ? 编辑选区{尾, 尾} : 编辑选区{});
        }
    }
    // The system's rich edit leaves the caret at the end of a text it was given: a test that needs
    // the code to put it elsewhere itself sets this.
    bool 置文本光标在末尾 = false;
    // What the editor keeps of a text it is given (a control that drops or changes characters);
    // unset: the text as given.
    std::function<std::string(const std::string&)> 编辑器容纳;
    void 追加文本(控件枚举 控件, const std::string& 新) override { 文本[控件] += 新; }
    void 追加着色文本(控件枚举 控件, const std::string& 新, uint32_t 颜色) override {
        文本[控件] += 新;
        着色.push_back({新, 颜色});
    }
    编辑选区 取选区(控件枚举) override { return 选区; }
    void 置选区(控件枚举 控件, int64_t 起点, int64_t 终点) override {
        if (控件 == 控件枚举::编辑器) 移选区({起点, 终点});
        else 选区 = {起点, 终点};
    }
    void 替换选区(控件枚举 控件, const std::string& 新, bool) override {
        宽字符串 宽 = utf8转宽字符串(文本[控件]);
        const size_t 起 = std::min<size_t>(size_t(选区.起点), 宽.size());
        const size_t 止 = std::min<size_t>(std::max<size_t>(size_t(选区.终点), 起), 宽.size());
        const 宽字符串 插入 = utf8转宽字符串(新);
        if (控件 == 控件枚举::编辑器) 格式_跟随(起, 止 - 起, 插入.size());
        宽.replace(起, 止 - 起, 插入);
        文本[控件] = 宽字符串转utf8(宽);
        const int64_t 后 = int64_t(起 + 插入.size());
        if (控件 == 控件枚举::编辑器) 移选区({后, 后});
        else 选区 = {后, 后};
    }
    void 替换编辑器区间(int64_t 起点, int64_t 终点, const std::string& 新) override {
        ++区间替换次数;
        移选区({起点, 终点});
        替换选区(控件枚举::编辑器, 新, true);
    }
    // Each undo or redo asked; 可撤销 answers whether there was a step (the text stays).
    bool 编辑器撤销(bool) override {
        ++撤销次数;
        return 可撤销;
    }
    void 置编辑器只读(bool 只) override { 编辑器只读 = 只; }
    int 撤销次数 = 0;
    bool 可撤销 = false;
    bool 编辑器只读 = false;
    std::vector<int32_t> 测量标签段(const std::vector<std::string>& 段) override {
        std::vector<int32_t> 宽;
        for (const std::string& s : 段) 宽.push_back(int32_t(s.size()) * 像素每字节);
        return 宽;
    }
    bool 在界面线程() override { return std::this_thread::get_id() == 界面线程; }
    bool 投递编译日志(const std::string& 新) override {
        std::lock_guard<std::mutex> 守(锁);
        待投递.push_back(新);
        return true;
    }
    // Natively the test thread does not pump: a job runs at once on the thread that hands it over,
    // unless the test asks for them to wait for 派发 (run then on the test thread, as on the UI
    // thread). Set before any thread posts.
    bool 投递界面作业(std::function<void()> 作业) override {
        ++界面作业数;
        if (界面作业排队) {
            std::lock_guard<std::mutex> 守(锁);
            待作业.push_back(std::move(作业));
            return true;
        }
        作业();
        return true;
    }
    std::atomic<int32_t> 界面作业数{0};
    bool 界面作业排队 = false;
    void 关闭主窗口() override { ++关闭次数; }
    void 置菜单勾选(int32_t 命令号, bool 勾) override { 勾选[命令号] = 勾; }
    void 应用主题(const 主题配色& 新) override {
        配色 = 新;
        背景色 = 新.窗口.背景;
    }
    void 置全屏(bool 进入) override {
        全屏 = 进入;
        ++全屏次数;
    }
    void 填满工作区() override { ++填满次数; }
    void 重新布局() override { ++布局次数; }

    // ---- The editor's formats, the tree, menus, clipboard, notepad ----
    struct 格式调用 {
        int64_t 起点, 终点;
        uint32_t 颜色;
        bool 粗体, 斜体;
    };
    struct 树节点 {
        std::string 标签;
        size_t 父;  // 0: top level; else index + 1
        bool 在 = true;
        bool 展开 = false;
    };
    std::vector<bool> 撤销记录调用;          // false: suspended, true: resumed
    std::vector<着色区段> 最近着色;         // the runs of the last colouring's blocks
    std::vector<着色块> 最近着色块;
    int 着色次数 = 0;
    int 区间替换次数 = 0;
    // Each unit's format in the editor, following its text as a control keeps it: plain for a text
    // just set, unknown for units an edit put in, else what colouring and format calls gave.
    struct 单元格式 {
        uint32_t 颜色 = 0;
        bool 粗体 = false;
        bool 已知 = true;
    };
    std::vector<单元格式> 编辑器格式;
    // What the editor shows (positions); an empty range: all of it.
    编辑选区 可见范围;
    std::pair<int32_t, int32_t> 字宽{11, 14};
    std::vector<格式调用> 格式调用记录;
    std::vector<std::pair<编辑选区, uint32_t>> 背景调用;
    int 显示光标次数 = 0;
    int 取焦点次数 = 0;  // the editor given the keyboard focus (显示编辑器光标 too)
    std::vector<树节点> 树;
    树项句柄 树选中 = nullptr, 树编辑 = nullptr;
    std::deque<int32_t> 菜单答复;
    // Runs while a pop-up menu is open (its loop serves messages meanwhile).
    std::function<void()> 菜单打开时;
    std::vector<std::vector<菜单项>> 弹出的菜单;
    bool 剪贴板可用 = true;
    std::string 剪贴板;
    bool 记事本可用 = true;
    std::vector<std::string> 记事本打开;

    static 树项句柄 项句柄(size_t 序) { return reinterpret_cast<树项句柄>(uintptr_t(序 + 1)); }
    static size_t 项序(树项句柄 项) { return size_t(reinterpret_cast<uintptr_t>(项)) - 1; }
    // The live children of an item (null: the top level), in order.
    std::vector<树项句柄> 子项(树项句柄 父) const {
        std::vector<树项句柄> 出;
        const size_t 父号 = 父 ? 项序(父) + 1 : 0;
        for (size_t i = 0; i < 树.size(); ++i)
            if (树[i].在 && 树[i].父 == 父号) 出.push_back(项句柄(i));
        return 出;
    }
    // The tree as indented lines ("  " per level), children in order.
    std::string 树文本(树项句柄 父 = nullptr, int 层 = 0) const {
        std::string 出;
        for (树项句柄 项 : 子项(父)) {
            出 += std::string(size_t(层) * 2, ' ') + 树[项序(项)].标签 + "\n";
            出 += 树文本(项, 层 + 1);
        }
        return 出;
    }

    宽字符串 取编辑器原文() override { return utf8转宽字符串(文本[控件枚举::编辑器]); }
    编辑选区 取编辑器可见范围() override {
        if (可见范围.终点 > 可见范围.起点) return 可见范围;
        return {0, int64_t(取编辑器原文().size())};
    }
    void 编辑器撤销记录(bool 恢复) override { 撤销记录调用.push_back(恢复); }
    void 编辑器着色(const std::vector<着色块>& 块) override {
        最近着色块 = 块;
        最近着色.clear();
        格式_对齐();
        // The system's control formats through the selection: each range is selected in turn and
        // the selection put back at the end.
        const 编辑选区 原 = 选区;
        for (const 着色块& b : 块) {
            移选区({b.起点, b.终点});
            格式_置(b.起点, b.终点, 0, false);
            for (const 着色区段& 段 : b.段) {
                移选区({段.起点, 段.终点});
                格式_置(段.起点, 段.终点, 段.颜色, 段.粗体);
            }
            最近着色.insert(最近着色.end(), b.段.begin(), b.段.end());
        }
        移选区(原);
        ++着色次数;
    }
    void 设置编辑器格式(int64_t 起点, int64_t 终点, uint32_t 颜色, bool 粗体, bool 斜体) override {
        移选区({起点, 终点});
        格式调用记录.push_back({起点, 终点, 颜色, 粗体, 斜体});
        格式_对齐();
        格式_置(起点, 终点, 颜色, 粗体);
    }
    std::pair<int32_t, int32_t> 行号栏字宽() override { return 字宽; }
    // The editor's formats as runs of equal format that are not plain black, in text order; a unit
    // of unknown format stands as colour 0xFFFFFFFF.
    std::vector<着色区段> 格式段() {
        格式_对齐();
        std::vector<着色区段> 出;
        for (size_t i = 0; i < 编辑器格式.size(); ++i) {
            const 单元格式& f = 编辑器格式[i];
            const 着色区段 段{int32_t(i), int32_t(i + 1), f.已知 ? f.颜色 : 0xFFFFFFFFu, f.已知 && f.粗体};
            if (段.颜色 == 0 && !段.粗体) continue;
            if (!出.empty() && 出.back().终点 == 段.起点 && 出.back().颜色 == 段.颜色 && 出.back().粗体 == 段.粗体)
                出.back().终点 = 段.终点;
            else
                出.push_back(段);
        }
        return 出;
    }
    void 设置选区背景(uint32_t 颜色) override { 背景调用.push_back({选区, 颜色}); }
    void 显示编辑器光标() override {
        ++显示光标次数;
        ++取焦点次数;
    }
    void 编辑器取焦点() override { ++取焦点次数; }
    void 树_清空() override { 树.clear(); }
    树项句柄 树_插入(树项句柄 父项, const std::string& 标签) override {
        树.push_back({标签, 父项 ? 项序(父项) + 1 : 0});
        return 项句柄(树.size() - 1);
    }
    std::string 树_标签(树项句柄 项) override { return 项 ? 树[项序(项)].标签 : std::string(); }
    树项句柄 树_父项(树项句柄 项) override {
        if (!项 || 树[项序(项)].父 == 0) return nullptr;
        return 项句柄(树[项序(项)].父 - 1);
    }
    void 树_展开(树项句柄 项) override {
        if (项) 树[项序(项)].展开 = true;
    }
    void 树_删除(树项句柄 项) override {
        if (!项) return;
        树[项序(项)].在 = false;
        for (树项句柄 子 : 子项(项)) 树_删除(子);
    }
    void 树_选中(树项句柄 项) override { 树选中 = 项; }
    void 树_编辑标签(树项句柄 项) override { 树编辑 = 项; }
    int32_t 弹出菜单(const std::vector<菜单项>& 项, int32_t, int32_t) override {
        弹出的菜单.push_back(项);
        if (菜单打开时) 菜单打开时();
        if (菜单答复.empty()) return 0;
        const int32_t 答 = 菜单答复.front();
        菜单答复.pop_front();
        return 答;
    }
    bool 置剪贴板文本(const std::string& 新) override {
        if (!剪贴板可用) return false;
        剪贴板 = 新;
        return true;
    }
    bool 用记事本打开(const std::string& 路径) override {
        记事本打开.push_back(路径);
        return 记事本可用;
    }

    // Creates every control the main window has.
    void 建全部控件() {
        for (控件枚举 c : {控件枚举::编辑器, 控件枚举::隐藏输出框, 控件枚举::行号栏, 控件枚举::标签栏, 控件枚举::文件树,
                           控件枚举::编译日志框, 控件枚举::运行输出框, 控件枚举::报错日志框, 控件枚举::调试侧栏,
                           控件枚举::状态栏, 控件枚举::AI输出框})
            文本[c];
    }

private:
    void 移选区(编辑选区 新) {
        const bool 变 = 新.起点 != 选区.起点 || 新.终点 != 选区.终点;
        选区 = 新;
        if (变 && 选区通知) 选区通知();
    }
    // A test that set the editor's text directly leaves formats for another length: plain again.
    void 格式_对齐() {
        const size_t 长 = 取编辑器原文().size();
        if (编辑器格式.size() != 长) 编辑器格式.assign(长, {});
    }
    void 格式_跟随(size_t 起, size_t 旧长, size_t 新长) {
        格式_对齐();
        编辑器格式.erase(编辑器格式.begin() + std::ptrdiff_t(起), 编辑器格式.begin() + std::ptrdiff_t(起 + 旧长));
        编辑器格式.insert(编辑器格式.begin() + std::ptrdiff_t(起), 新长, 单元格式{0, false, false});
    }
    void 格式_置(int64_t 起点, int64_t 终点, uint32_t 颜色, bool 粗体) {
        const int64_t 长 = int64_t(编辑器格式.size());
        for (int64_t i = std::clamp<int64_t>(起点, 0, 长); i < std::clamp<int64_t>(终点, 0, 长); ++i)
            编辑器格式[size_t(i)] = {颜色, 粗体, true};
    }

    std::mutex 锁;
    std::deque<std::string> 待投递;
    std::deque<std::function<void()>> 待作业;
};
