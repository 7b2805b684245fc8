// F5's in-IDE run on its worker thread, over a ZQIDE with controls held in memory whose posted jobs
// wait for 派发 (the UI thread's loop): the run's states and refusals, the stop commands and their
// texts, ends that come after the command returned, the debugger's stop when no run is under way,
// closing, a program stuck in a builtin; and, for the TSan step, the capture and the stop kept to
// their run while other threads print, append and stop their own scripts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include "frontend/语法分析器.h"
#include "frontend/词法分析器.h"
#include "ide/run/IDE图形运行时.h"
#include "ide/run/编译运行.h"
#include "interpreter/停止请求.h"
#include "interpreter/解释器.h"
#include "tests/ide/run/构建夹具.h"
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using 状态 = 进程内运行状态枚举;

const char* const 无尽程序 = "当 (真) { }\n";
const std::string 结果头 = "=== 执行结果 ===\r\n";

class 进程内运行夹具 : public 构建夹具 {
protected:
    void SetUp() override {
        构建夹具::SetUp();
        控件.界面作业排队 = true;
        运行().宽限毫秒 = 0;  // every run goes on in the background
    }
    ::进程内运行& 运行() { return 界面->进程内运行; }
    void F5(const std::string& 源码, int32_t 命令 = 1005) {
        控件.文本[控件枚举::编辑器] = 源码;
        时钟.毫秒 += 2000;
        界面->执行命令(命令);
    }
    // Waits for the worker's end to be handed to the UI thread, then lets the UI thread take it.
    bool 送达后派发(int 毫秒 = 30000) {
        for (int i = 0; i < 毫秒 / 5 && 控件.待派发作业数() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const bool 已送达 = 控件.待派发作业数() > 0;
        控件.派发();
        return 已送达;
    }
    std::string 运行输出() { return 文本(控件枚举::运行输出框); }
    std::string 状态栏() { return 文本(控件枚举::状态栏); }
    // Whether a request is still raised (the stop request is process-wide): waits a while for it to go.
    static bool 请求已撤回(int 毫秒 = 10000) {
        for (int i = 0; i < 毫秒 / 5 && g停止请求挂起.load() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return g停止请求挂起.load() == 0;
    }
    // A script source's text literal for a path (backslashes doubled).
    static std::string 文本字面(const std::string& 路径) {
        std::string 出;
        for (char c : 路径) {
            if (c == '\\') 出 += '\\';
            出 += c;
        }
        return "\"" + 出 + "\"";
    }
    bool 等到文件(const std::string& 路径) {
        for (int i = 0; i < 6000 && !平台_文件存在(路径); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 平台_文件存在(路径);
    }
};

// A debugger client that only records the disconnect.
class 记录调试客户端 : public 调试客户端接口 {
public:
    bool 启动(const std::string&, const std::string&) override { return true; }
    bool 设置断点(const std::string&, const std::vector<int32_t>&) override { return true; }
    bool 完成配置() override { return true; }
    bool 单步步过() override { return true; }
    bool 单步进入() override { return true; }
    bool 单步跳出() override { return true; }
    bool 继续运行() override { return true; }
    void 断开连接() override { ++断开次数; }
    const std::string& 取最后错误() const override { return 最后错误; }
    int32_t 取当前行() const override { return 7; }
    int 断开次数 = 0;
    std::string 最后错误;
};

}  // namespace

TEST_F(进程内运行夹具, 运行中的再次请求被拒绝而两个停止命令都结束运行) {
    for (const int32_t 停止命令 : {1206, 1706}) {
        SCOPED_TRACE(停止命令);
        F5(无尽程序);
        ASSERT_EQ(运行().状态(), 状态::运行中);
        const std::string 编译 = 编译日志();
        EXPECT_EQ(编译.substr(编译.size() - std::strlen("IDE进程内执行\r\n")), "IDE进程内执行\r\n") << 编译;
        EXPECT_EQ(运行输出(), 结果头);
        const uint32_t 接受时刻 = 界面->运行构建状态.上次运行时刻;
        // Within 1500 ms of the last accepted request: the request is told why, not ignored.
        控件.文本[控件枚举::状态栏] = "";
        界面->执行命令(1005);
        EXPECT_NE(状态栏().find(进程内运行::拒绝文本), std::string::npos) << 状态栏();
        EXPECT_EQ(运行输出(), 结果头);
        // F5, the menu and the toolbar: refused with the status text, nothing else changes.
        for (const int32_t 运行命令 : {1005, 1704}) {
            控件.文本[控件枚举::状态栏] = "";
            F5("输出(1)\n", 运行命令);
            EXPECT_NE(状态栏().find(进程内运行::拒绝文本), std::string::npos) << 状态栏();
            EXPECT_EQ(编译日志(), 编译);
            EXPECT_EQ(运行输出(), 结果头);
            EXPECT_EQ(报错日志(), "");
            EXPECT_EQ(界面->运行构建状态.上次运行时刻, 接受时刻);
            EXPECT_EQ(运行().状态(), 状态::运行中);
        }
        界面->执行命令(停止命令);
        EXPECT_EQ(运行().状态(), 状态::空闲);
        // The refusal no longer holds: the status bar is the caret's again.
        EXPECT_EQ(状态栏().find(进程内运行::拒绝文本), std::string::npos) << 状态栏();
        EXPECT_NE(状态栏().find("当前文件: "), std::string::npos) << 状态栏();
        EXPECT_EQ(运行输出(), 结果头 + "=== 运行已停止 ===\r\n");
        EXPECT_EQ(编译日志(), 编译);  // the debug session's stop did not run
        EXPECT_EQ(报错日志(), "");
        EXPECT_EQ(控件.布局次数, 0);
        EXPECT_TRUE(请求已撤回());
        // The run's own posted end, taken afterwards, changes nothing.
        控件.派发();
        EXPECT_EQ(运行输出(), 结果头 + "=== 运行已停止 ===\r\n");
    }
}

TEST_F(进程内运行夹具, 停止时显示已输出的内容) {
    const std::string 标记 = 根 + 平台_路径分隔符() + "已输出.txt";
    F5("输出(\"甲\")\n输出(2)\n文件写入(" + 文本字面(标记) + ", \"是\")\n当 (真) { }\n");
    ASSERT_TRUE(等到文件(标记));
    界面->执行命令(1206);
    EXPECT_EQ(运行输出(), 结果头 + "甲\r\n2\r\n=== 运行已停止 ===\r\n");
    EXPECT_EQ(运行().状态(), 状态::空闲);
}

TEST_F(进程内运行夹具, 输出过长时只显示最后部分并说明略去多少) {
    // Long lines, more bytes than the panel is given, whether the program ends or is stopped; and
    // short lines, more lines than it is given.
    const std::string 标记 = 根 + 平台_路径分隔符() + "已输出.txt";
    const std::string 填充(90, 'x');
    const auto 打印 = [](const std::string& 前缀, int 行数) {
        return "变量 i = 0\n当 (i < " + std::to_string(行数) + ") {\n    输出(\"" + 前缀 + "\" + i)\n    i = i + 1\n}\n";
    };
    const auto 全文 = [](const std::string& 前缀, int 行数) {
        std::string 全部;
        for (int i = 0; i < 行数; ++i) 全部 += 前缀 + std::to_string(i) + "\n";
        return 全部;
    };
    struct 例 {
        const char* 名;
        std::string 源码;
        std::string 全部;
        bool 停止;
    } 表[] = {
        {"长行正常结束", 打印(填充, 12000), 全文(填充, 12000), false},
        {"长行被停止", 打印(填充, 12000) + "文件写入(" + 文本字面(标记) + ", \"是\")\n当 (真) { }\n", 全文(填充, 12000), true},
        {"短行正常结束", 打印("", 30000), 全文("", 30000), false},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        平台_尝试删除文件(标记);
        F5(e.源码);
        if (e.停止) {
            ASSERT_TRUE(等到文件(标记));
            界面->执行命令(1706);
            控件.派发();  // the stopped run's own posted end, which changes nothing
        } else {
            ASSERT_TRUE(送达后派发());
        }
        const char* 尾行 = e.停止 ? "=== 运行已停止 ===\r\n" : "=== 运行完成 ===\r\n";
        const std::string 输出 = 运行输出();
        const std::string 说明头 = 结果头 + "[输出过长,前面 ";
        ASSERT_EQ(输出.rfind(说明头, 0), 0u) << 输出.substr(0, 200);
        ASSERT_EQ(输出.substr(输出.size() - std::strlen(尾行)), 尾行);
        size_t 读到 = 0;
        const uint64_t 略去行 = std::stoull(输出.substr(说明头.size()), &读到);
        const std::string 中段 = " 行(";
        ASSERT_EQ(输出.compare(说明头.size() + 读到, 中段.size(), 中段), 0) << 输出.substr(0, 200);
        const size_t 字节起 = 说明头.size() + 读到 + 中段.size();
        const size_t 略去 = std::stoul(输出.substr(字节起), &读到);
        const std::string 说明尾 = " 字节)未显示]\r\n";
        ASSERT_EQ(输出.compare(字节起 + 读到, 说明尾.size(), 说明尾), 0) << 输出.substr(0, 200);
        std::string 显示;  // with the panel's CR LF back to LF
        for (size_t i = 字节起 + 读到 + 说明尾.size(); i < 输出.size() - std::strlen(尾行); ++i)
            if (输出[i] != '\r') 显示 += 输出[i];
        // What is shown is the output's end from a line start, the longest such end within the
        // panel's bytes and lines.
        const std::string& 全部 = e.全部;
        ASSERT_EQ(略去 + 显示.size(), 全部.size());
        EXPECT_EQ(全部.substr(略去), 显示);
        EXPECT_EQ(全部[略去 - 1], '\n');
        EXPECT_EQ(略去行, uint64_t(std::count(全部.begin(), 全部.begin() + std::ptrdiff_t(略去), '\n')));
        const size_t 显示行 = size_t(std::count(显示.begin(), 显示.end(), '\n'));
        EXPECT_LE(显示.size(), 运行输出缓冲::默认保留字节);
        EXPECT_LE(显示行, 运行输出缓冲::默认保留行数);
        const size_t 前一行 = 全部.rfind('\n', 略去 - 2);
        EXPECT_TRUE(全部.size() - (前一行 + 1) > 运行输出缓冲::默认保留字节 || 显示行 == 运行输出缓冲::默认保留行数);
        时钟.毫秒 += 2000;
    }
}

TEST_F(进程内运行夹具, 运行刚结束时按下的F5先显示那次的结果而不清空) {
    // The run ends only once F5 has returned (a loaded machine could otherwise end it inside F5).
    const std::string 开始 = 根 + 平台_路径分隔符() + "开始.txt";
    F5("当 (文件存在检查(" + 文本字面(开始) + ") == 假) { }\n输出(\"末\")\n");
    ASSERT_EQ(运行().状态(), 状态::运行中);
    写文本(开始, "是");
    // The end has been handed over but the UI thread has not taken it yet.
    for (int i = 0; i < 6000 && 控件.待派发作业数() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(控件.待派发作业数(), 1u);
    F5("输出(\"新\")\n");
    EXPECT_EQ(运行输出(), 结果头 + "末\r\n=== 运行完成 ===\r\n");
    EXPECT_NE(状态栏().find(进程内运行::已结束文本), std::string::npos) << 状态栏();
    EXPECT_EQ(运行().状态(), 状态::空闲);
    控件.派发();  // the posted end, already shown: nothing more
    EXPECT_EQ(运行输出(), 结果头 + "末\r\n=== 运行完成 ===\r\n");
    // The next request runs.
    F5("输出(\"新\")\n");
    ASSERT_TRUE(送达后派发());
    EXPECT_EQ(运行输出(), 结果头 + "新\r\n=== 运行完成 ===\r\n");
}

TEST_F(进程内运行夹具, 睡眠中的运行立即被停止) {
    const std::string 标记 = 根 + 平台_路径分隔符() + "将睡.txt";
    F5("输出(\"前\")\n文件写入(" + 文本字面(标记) + ", \"是\")\n睡眠(600000)\n输出(\"后\")\n");
    ASSERT_TRUE(等到文件(标记));
    const auto 起 = std::chrono::steady_clock::now();
    界面->执行命令(1206);
    EXPECT_LT(std::chrono::steady_clock::now() - 起, std::chrono::milliseconds(运行().停止时限毫秒));
    EXPECT_EQ(运行().状态(), 状态::空闲);
    EXPECT_EQ(运行输出(), 结果头 + "前\r\n=== 运行已停止 ===\r\n");
    EXPECT_EQ(报错日志(), "");
    EXPECT_TRUE(请求已撤回());
}

TEST_F(进程内运行夹具, 命令返回后结束的运行由界面线程收尾) {
    const std::string 循环 = "变量 i = 0\n当 (i < 100000) { i = i + 1 }\n";
    struct 例 {
        const char* 名;
        std::string 源码;
        std::string 运行输出;
        std::string 报错日志前缀;
        const char* 编译日志尾;
    } 表[] = {
        {"正常结束", 循环 + "输出(i)\n", 结果头 + "100000\r\n=== 运行完成 ===\r\n", "", "IDE进程内执行\r\n"},
        {"未捕获的抛出", 循环 + "抛出 \"坏\"\n", 结果头,
         "[运行时错误] 第3行: 未捕获的异常: 坏\r\n    抛出 \"坏\"\r\n    ^\r\n", "=== 运行中断 ===\r\n"},
        {"解释器自身的错误", 循环 + "函数 递归(n) {\n    返回 递归(n + 1)\n}\n递归(0)\n", 结果头, "[运行时错误] 第4行: ",
         "=== 运行中断 ===\r\n"},
        {"很快结束的运行", "输出(\"早\")\n", 结果头 + "早\r\n=== 运行完成 ===\r\n", "", "IDE进程内执行\r\n"},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        F5(e.源码);
        // Nothing of the worker's reaches the panels before the UI thread takes the end.
        if (运行().状态() == 状态::运行中) {
            EXPECT_EQ(运行输出(), 结果头);
        }
        ASSERT_TRUE(送达后派发());
        EXPECT_EQ(运行().状态(), 状态::空闲);
        EXPECT_EQ(运行输出(), e.运行输出);
        EXPECT_EQ(报错日志().rfind(e.报错日志前缀, 0), 0u) << 报错日志();
        if (e.报错日志前缀.empty()) {
            EXPECT_EQ(报错日志(), "");
        }
        const std::string 编译 = 编译日志();
        EXPECT_EQ(编译.substr(编译.size() - std::strlen(e.编译日志尾)), e.编译日志尾) << 编译;
    }
}

TEST_F(进程内运行夹具, 后台结束的运行撤下拒绝的提示而不动别的提示) {
    const std::string 开始 = 根 + 平台_路径分隔符() + "开始.txt";
    const std::string 源码 = "当 (文件存在检查(" + 文本字面(开始) + ") == 假) { }\n输出(\"末\")\n";
    for (const bool 留有别的提示 : {false, true}) {
        SCOPED_TRACE(留有别的提示);
        平台_尝试删除文件(开始);
        F5(源码);
        ASSERT_EQ(运行().状态(), 状态::运行中);
        F5("输出(1)\n");
        EXPECT_NE(状态栏().find(进程内运行::拒绝文本), std::string::npos) << 状态栏();
        if (留有别的提示) 界面->刷新状态栏("已从头继续查找");
        写文本(开始, "是");
        ASSERT_TRUE(送达后派发());
        EXPECT_EQ(运行输出(), 结果头 + "末\r\n=== 运行完成 ===\r\n");
        EXPECT_EQ(状态栏().find(进程内运行::拒绝文本), std::string::npos) << 状态栏();
        EXPECT_EQ(状态栏().find("已从头继续查找") != std::string::npos, 留有别的提示) << 状态栏();
    }
}

// A stop reaches the yin task the script is joining: the task unwinds as stopped and the join
// passes the stop on, so the run ends as stopped with its output, in every engine.
TEST_F(进程内运行夹具, 汇合中的运行被停止时显示输出而不报错) {
    const std::string 标记 = 根 + 平台_路径分隔符() + "任务已起.txt";
    const std::string 写标记 = "    文件写入(" + 文本字面(标记) + ", \"是\")\n";
    const std::string 停 = "=== 运行已停止 ===\r\n";
    const struct {
        const char* 名;
        std::string 源码;
        std::string 输出尾;  // the whole run output after 结果头, or its end when it printed without end
        bool 整个;
    } 表[] = {
        {"任务在睡眠", "函数 睡(n) {\n" + 写标记 + "    睡眠(600000)\n    返回 n\n}\n输出(\"前\")\n变量 甲 = 阴启(睡, 1)\n" +
                           "输出 汇合([甲])\n",
         "前\r\n" + 停, true},
        {"任务在输出", "函数 印(n) {\n" + 写标记 + "    当 (真) {\n        输出(\"行\")\n    }\n    返回 n\n}\n" +
                           "输出(\"前\")\n输出 汇合([阴启(印, 1)])\n",
         "行\r\n" + 停, false},
    };
    for (const bool 树 : {false, true}) {
        // The interpreter reads it when the run makes it.
#ifdef _WIN32
        _wputenv_s(L"ZQ_禁用字节码", 树 ? L"1" : L"");
#else
        if (树) setenv("ZQ_禁用字节码", "1", 1);
        else unsetenv("ZQ_禁用字节码");
#endif
        for (const auto& e : 表) {
            SCOPED_TRACE(std::string(e.名) + (树 ? " (树)" : ""));
            平台_尝试删除文件(标记);
            F5(e.源码);
            ASSERT_TRUE(等到文件(标记));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the task into its sleep or loop
            界面->执行命令(1206);
            EXPECT_EQ(运行().状态(), 状态::空闲);
            const std::string 输出 = 运行输出();
            if (e.整个) {
                EXPECT_EQ(输出, 结果头 + e.输出尾);
            } else {
                EXPECT_EQ(输出.rfind(结果头, 0), 0u) << 输出.substr(0, 200);
                EXPECT_EQ(输出.substr(输出.size() - std::min(输出.size(), e.输出尾.size())), e.输出尾);
            }
            EXPECT_EQ(报错日志(), "");
            EXPECT_EQ(编译日志().find("编译失败"), std::string::npos) << 编译日志();
            EXPECT_TRUE(请求已撤回());
            时钟.毫秒 += 2000;
        }
    }
#ifdef _WIN32
    _wputenv_s(L"ZQ_禁用字节码", L"");
#else
    unsetenv("ZQ_禁用字节码");
#endif
}

TEST_F(进程内运行夹具, 宽限之内结束的程序在命令返回前显示) {
    运行().宽限毫秒 = 20000;
    F5("输出(\"快\")\n");
    EXPECT_EQ(运行().状态(), 状态::空闲);
    EXPECT_EQ(运行输出(), 结果头 + "快\r\n=== 运行完成 ===\r\n");
}

TEST_F(进程内运行夹具, 输出很多的程序不等满宽限) {
    运行().宽限毫秒 = 20000;
    const std::string 标记 = 根 + 平台_路径分隔符() + "已印完.txt";
    const auto 起 = std::chrono::steady_clock::now();
    F5("变量 i = 0\n当 (i < 3000) {\n    输出(i)\n    i = i + 1\n}\n文件写入(" + 文本字面(标记) +
       ", \"是\")\n当 (真) { }\n");
    EXPECT_LT(std::chrono::steady_clock::now() - 起, std::chrono::seconds(10));
    EXPECT_EQ(运行().状态(), 状态::运行中);
    // F5 came back once a thousand lines were printed; the stop comes after the last one.
    ASSERT_TRUE(等到文件(标记));
    界面->执行命令(1206);
    const std::string 输出 = 运行输出();
    EXPECT_EQ(输出.substr(输出.size() - std::strlen("2999\r\n=== 运行已停止 ===\r\n")), "2999\r\n=== 运行已停止 ===\r\n");
    控件.派发();
}

TEST_F(进程内运行夹具, 没有运行时停止命令照旧结束调试会话) {
    记录调试客户端 客户端;
    界面->调试状态.调试接口 = &客户端;
    // Neither a run nor a debug session: nothing happens.
    界面->执行命令(1706);
    EXPECT_EQ(编译日志(), "");
    EXPECT_EQ(控件.布局次数, 0);
    // A debug session and a run: the first stop ends the run, the second the session.
    界面->调试状态.调试中 = true;
    界面->调试状态.调试当前行 = 7;
    F5(无尽程序);
    清空日志();
    界面->执行命令(1206);
    EXPECT_EQ(运行输出(), "=== 运行已停止 ===\r\n");
    EXPECT_TRUE(界面->调试状态.调试中);
    EXPECT_EQ(客户端.断开次数, 0);
    界面->执行命令(1206);
    EXPECT_FALSE(界面->调试状态.调试中);
    EXPECT_EQ(界面->调试状态.调试当前行, 0);
    EXPECT_EQ(客户端.断开次数, 1);
    EXPECT_EQ(编译日志(), "=== 调试已停止 ===\r\n");
    EXPECT_EQ(控件.布局次数, 1);
}

TEST_F(进程内运行夹具, 关闭IDE结束仍在运行的程序) {
    F5(无尽程序);
    ASSERT_EQ(运行().状态(), 状态::运行中);
    const auto 起 = std::chrono::steady_clock::now();
    界面.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - 起, std::chrono::seconds(3));
    EXPECT_TRUE(请求已撤回());
}

TEST_F(进程内运行夹具, 无法创建运行线程时报错而不运行) {
    ::进程内运行 无线程(*界面, [](std::function<void()>) { return false; }, [] { return std::unique_ptr<运行工作线程>(); });
    const std::string 源码 = "输出(1)\n";
    无线程.启动({F5编译(*界面, 源码), 源码});
    EXPECT_EQ(无线程.状态(), 状态::空闲);
    EXPECT_EQ(报错日志(), "错误: 无法创建运行线程\r\n");
    EXPECT_EQ(运行输出(), "=== 运行未启动 ===\r\n");
    // The compile succeeded and is not reported as failed.
    EXPECT_EQ(编译日志().find("编译失败"), std::string::npos) << 编译日志();
}

#ifndef _WIN32
// Reading a named pipe that nobody writes blocks inside 文件读取: the stop cannot reach the
// program until the builtin returns.
TEST_F(进程内运行夹具, 停在内置函数中的运行被放手而不拖住界面) {
    const std::string 管道 = 根 + "/无人写的管道", 标记 = 根 + "/将读管道.txt";
    ASSERT_EQ(mkfifo(管道.c_str(), 0600), 0);
    运行().停止时限毫秒 = 300;
    F5("输出(\"前\")\n文件写入(" + 文本字面(标记) + ", \"是\")\n变量 内容 = 文件读取(" + 文本字面(管道) +
       ")\n当 (真) { }\n");
    ASSERT_TRUE(等到文件(标记));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // into the open of the pipe
    ASSERT_EQ(运行().状态(), 状态::运行中);
    const int32_t 已投递 = 控件.界面作业数.load();
    界面->执行命令(1206);
    EXPECT_EQ(运行().状态(), 状态::空闲);
    EXPECT_EQ(报错日志().rfind("错误: 程序未响应停止请求", 0), 0u) << 报错日志();
    // What it printed before it got stuck is shown, by the rule of every other end.
    EXPECT_EQ(运行输出(), 结果头 + "前\r\n=== 运行已停止 ===\r\n");
    // Other script threads get their fast check back at once; the let-go run's request waits
    // where only builtin returns and calls look.
    EXPECT_EQ(g停止请求挂起.load(), 0u);
    EXPECT_EQ(g放手请求挂起.load(), 1u);
    // A new run is accepted and not touched by the raised request of the one let go.
    运行().宽限毫秒 = 20000;
    F5("输出(2)\n");
    EXPECT_EQ(运行输出(), 结果头 + "2\r\n=== 运行完成 ===\r\n");
    // The builtin returns: the run let go unwinds at its next check and withdraws its request,
    // handing nothing to the UI thread.
    int 写端 = -1;
    for (int i = 0; i < 1000 && 写端 < 0; ++i) {
        写端 = open(管道.c_str(), O_WRONLY | O_NONBLOCK);  // fails until the reader is in its open
        if (写端 < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(写端, 0);
    close(写端);
    EXPECT_TRUE(请求已撤回());
    for (int i = 0; i < 2000 && g放手请求挂起.load() != 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(g放手请求挂起.load(), 0u);
    EXPECT_EQ(控件.界面作业数.load(), 已投递 + 1);  // the second run's end only
}
#endif

// ---- Threads (the TSan step runs these) ---------------------------------------------------------

namespace {

std::shared_ptr<程序节点> 解析(const std::string& 源码) {
    词法分析器 词法(源码);
    std::vector<令牌> 令牌表 = 词法.分析();
    语法分析器 语法(令牌表);
    return 语法.解析();
}

class 进程内运行多线程 : public 进程内运行夹具 {};

}  // namespace

TEST_F(进程内运行多线程, 捕获只收本次运行的输出) {
    // The run prints once the test has gone on past F5, so its end is always taken by the UI thread.
    const std::string 开始 = 根 + 平台_路径分隔符() + "开始.txt";
    F5("当 (文件存在检查(" + 文本字面(开始) + ") == 假) { }\n变量 i = 0\n当 (i < 2000) {\n    输出(i)\n    i = i + 1\n}\n");
    ASSERT_EQ(运行().状态(), 状态::运行中);
    写文本(开始, "是");
    // Another script with a capture of its own, as the automation sandbox runs one.
    运行输出缓冲 乙输出;
    std::thread 乙([&] {
        解释器 解;
        注册IDE图形运行时(解);
        控制台输出捕获 捕获(解, 乙输出);
        解.执行(解析("变量 k = 0\n当 (k < 500) {\n    输出(\"乙\")\n    k = k + 1\n}\n"));
    });
    // Compile-log texts from another thread meanwhile, and the UI thread's own run-output appends.
    std::thread 丙([&] {
        for (int i = 0; i < 200; ++i) 界面->追加编译日志("丙\r\n");
    });
    for (int i = 0; i < 100; ++i) 界面->追加运行输出("界面\r\n");
    乙.join();
    丙.join();
    ASSERT_TRUE(送达后派发());
    std::string 期望 = 结果头;
    for (int i = 0; i < 100; ++i) 期望 += "界面\r\n";
    for (int i = 0; i < 2000; ++i) 期望 += std::to_string(i) + "\r\n";
    EXPECT_EQ(运行输出(), 期望 + "=== 运行完成 ===\r\n");
    std::string 乙期望;
    for (int i = 0; i < 500; ++i) 乙期望 += "乙\n";
    EXPECT_EQ(乙输出.取出().文本, 乙期望);
    const std::string 编译 = 编译日志();
    size_t 丙行 = 0;
    for (size_t 位 = 编译.find("丙\r\n"); 位 != std::string::npos; 位 = 编译.find("丙\r\n", 位 + 1)) ++丙行;
    EXPECT_EQ(丙行, 200u);
}

TEST_F(进程内运行多线程, 阴任务的输出整行按序收下) {
    // Four tasks on the pool's threads print at once, then the script itself.
    F5("函数 印(n) {\n    变量 i = 0\n    当 (i < 300) {\n        输出 \"任务\" + n + \"行\" + i\n        i = i + 1\n    }\n"
       "    返回 n\n}\n汇合([阴启(印, 1), 阴启(印, 2), 阴启(印, 3), 阴启(印, 4)])\n输出 \"完\"\n");
    if (运行().状态() == 状态::运行中) {
        ASSERT_TRUE(送达后派发());
    }
    const std::string 输出 = 运行输出();
    ASSERT_EQ(输出.rfind(结果头, 0), 0u);
    const std::string 尾 = "完\r\n=== 运行完成 ===\r\n";
    ASSERT_GE(输出.size(), 结果头.size() + 尾.size());
    ASSERT_EQ(输出.substr(输出.size() - 尾.size()), 尾) << 输出.substr(输出.size() - 200);
    // Every line whole, each task's lines in their order.
    int 下一行[5] = {};
    size_t 行数 = 0;
    for (size_t 起 = 结果头.size(), 止; 起 < 输出.size() - 尾.size(); 起 = 止 + 2) {
        止 = 输出.find("\r\n", 起);
        ASSERT_NE(止, std::string::npos);
        const std::string 行 = 输出.substr(起, 止 - 起);
        int n = 0, i = 0;
        char 余[8] = {};
        ASSERT_EQ(std::sscanf(行.c_str(), "任务%d行%d%7s", &n, &i, 余), 2) << 行;
        ASSERT_TRUE(n >= 1 && n <= 4) << 行;
        EXPECT_EQ(i, 下一行[n]++) << 行;
        ++行数;
    }
    EXPECT_EQ(行数, 1200u);
}

TEST_F(进程内运行多线程, 停止只到达本次运行) {
    // A script thread that answers the plain request, as the automation sandbox's worker does.
    std::atomic<bool> 丁已停{false};
    std::thread 丁([&] {
        登记可停止线程();
        try {
            解释器 解;
            解.执行(解析(无尽程序));
        } catch (const 停止请求信号&) {
            丁已停.store(true);
        }
    });
    F5(无尽程序);
    界面->执行命令(1206);
    EXPECT_EQ(运行输出(), 结果头 + "=== 运行已停止 ===\r\n");
    控件.派发();  // the stopped run's own posted end
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(丁已停.load());
    // The plain request (the sandbox's time-out) ends that thread and leaves a run alone.
    F5(无尽程序);
    设置停止请求(true);
    丁.join();
    EXPECT_TRUE(丁已停.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(控件.待派发作业数(), 0u);
    EXPECT_EQ(运行().状态(), 状态::运行中);
    设置停止请求(false);
    界面->执行命令(1706);
    EXPECT_EQ(运行输出(), 结果头 + "=== 运行已停止 ===\r\n");
    EXPECT_TRUE(请求已撤回());
}
