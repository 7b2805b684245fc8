// The main window's controls held in memory, for native tests of the shell's logic: texts per
// control (the editor's with LF paragraph ends), the selection, coloured appends, posted
// compile-log texts waiting for the UI thread, menu checks and window changes.
#pragma once
#include <deque>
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
    int 全屏次数 = 0, 填满次数 = 0, 关闭次数 = 0;
    bool 全屏 = false;
    std::thread::id 界面线程 = std::this_thread::get_id();
    int 像素每字节 = 7;  // segment width = bytes × this

    // Applies the posted texts as the UI thread's message loop would.
    void 派发() {
        std::deque<std::string> 队列;
        {
            std::lock_guard<std::mutex> 守(锁);
            队列.swap(待投递);
        }
        for (const std::string& 文 : 队列) 文本[控件枚举::编译日志框] += 文;
    }
    size_t 待派发数() {
        std::lock_guard<std::mutex> 守(锁);
        return 待投递.size();
    }

    bool 有主窗口() override { return 主窗口在; }
    bool 存在(控件枚举 控件) override { return 文本.count(控件) > 0; }
    std::string 取文本(控件枚举 控件) override { return 文本[控件]; }
    void 置文本(控件枚举 控件, const std::string& 新) override {
        文本[控件] = 新;
        if (控件 == 控件枚举::编辑器) 选区 = {};
    }
    void 追加文本(控件枚举 控件, const std::string& 新) override { 文本[控件] += 新; }
    void 追加着色文本(控件枚举 控件, const std::string& 新, uint32_t 颜色) override {
        文本[控件] += 新;
        着色.push_back({新, 颜色});
    }
    编辑选区 取选区(控件枚举) override { return 选区; }
    void 置选区(控件枚举, int64_t 起点, int64_t 终点) override { 选区 = {起点, 终点}; }
    void 替换选区(控件枚举 控件, const std::string& 新, bool) override {
        宽字符串 宽 = utf8转宽字符串(文本[控件]);
        const size_t 起 = std::min<size_t>(size_t(选区.起点), 宽.size());
        const size_t 止 = std::min<size_t>(std::max<size_t>(size_t(选区.终点), 起), 宽.size());
        const 宽字符串 插入 = utf8转宽字符串(新);
        宽.replace(起, 止 - 起, 插入);
        文本[控件] = 宽字符串转utf8(宽);
        选区.起点 = 选区.终点 = int64_t(起 + 插入.size());
    }
    void 编辑器撤销(bool) override {}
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
    void 关闭主窗口() override { ++关闭次数; }
    void 置菜单勾选(int32_t 命令号, bool 勾) override { 勾选[命令号] = 勾; }
    void 应用背景色(uint32_t 颜色) override { 背景色 = 颜色; }
    void 置全屏(bool 进入) override {
        全屏 = 进入;
        ++全屏次数;
    }
    void 填满工作区() override { ++填满次数; }

    // Creates every control the main window has.
    void 建全部控件() {
        for (控件枚举 c : {控件枚举::编辑器, 控件枚举::隐藏输出框, 控件枚举::行号栏, 控件枚举::标签栏, 控件枚举::文件树,
                           控件枚举::编译日志框, 控件枚举::运行输出框, 控件枚举::报错日志框, 控件枚举::调试侧栏,
                           控件枚举::状态栏, 控件枚举::AI输出框})
            文本[c];
    }

private:
    std::mutex 锁;
    std::deque<std::string> 待投递;
};
