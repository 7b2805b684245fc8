// F5 over a ZQIDE with controls held in memory: each stage's texts in the three panels, the rate
// limit, and the graphical path into a VM child.
#include <chrono>
#include <cstring>
#include <thread>
#include "interpreter/解释器.h"
#include "tests/ide/run/构建夹具.h"

namespace {

class F5夹具 : public 构建夹具 {
protected:
    void F5(const std::string& 源码) {
        控件.文本[控件枚举::编辑器] = 源码;
        // The fake clock moves 2000 ms on every call, past the 1500 ms window in which a repeated
        // request is ignored (see the rate-limit test), so table cases can run F5 back to back and
        // each one really runs.
        时钟.毫秒 += 2000;
        界面->执行命令(1005);
    }
    // Returns only the run output panel; the compile and error logs come from the shared build
    // fixture.
    std::string 运行输出() { return 文本(控件枚举::运行输出框); }
};

}  // namespace

TEST_F(F5夹具, 各阶段的面板文本) {
    // Each case is checked three ways: the compile log starts with the start banner and ends with
    // 编译日志尾, the run output must match exactly, and the error log only has to start with 报错日志, so
    // an empty 报错日志 accepts any error log.
    struct 例 {
        const char* 名;
        const char* 源码;
        const char* 编译日志尾;  // the compile log ends with this
        const char* 运行输出;
        const char* 报错日志;    // the error log starts with this
    } 表[] = {
        {"空", "", "=== 开始编译 ===\r\n", "", ""},
        {"无换行结尾的输出", "输出(\"a\")\n", "[模式分流] 控制台模式,IDE进程内执行\r\n",
         "=== 执行结果 ===\r\na\r\n=== 运行完成 ===\r\n", ""},
        {"无输出", "变量 x = 1\n", "IDE进程内执行\r\n", "=== 执行结果 ===\r\n=== 运行完成 ===\r\n", ""},
        {"词法错误", "输出(\"abc)\n", "=== 编译失败 ===\r\n", "", "错误: WX031 词法错误[行1:列4]"},
        {"语法错误", "变量 x = 1\n\t变量 值 = (\n", "=== 编译失败 ===\r\n", "", "[语法错误] 语法错误[行2:"},
        {"第七行的运行时错误", "输出(\"前\")\n\n\n\n\n\n抛出 \"七\"\n", "=== 运行中断 ===\r\n", "=== 执行结果 ===\r\n",
         "[运行时错误] 第7行: 未捕获的异常: 七\r\n"},
        {"解释器自身的错误", "函数 递归(n) {\n    返回 递归(n + 1)\n}\n递归(0)\n", "=== 运行中断 ===\r\n",
         "=== 执行结果 ===\r\n", "[运行时错误] 第2行: "},
        {"未捕获的抛出", "\n抛出 \"坏了\"\n", "=== 运行中断 ===\r\n", "=== 执行结果 ===\r\n",
         "[运行时错误] 第2行: 未捕获的异常: 坏了\r\n"},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        F5(e.源码);
        const std::string 编译 = 编译日志();
        // rfind(x, 0) can only match at position 0, so comparing it with 0 is a starts-with test.
        EXPECT_EQ(编译.rfind("=== 开始编译 ===\r\n", 0), 0u) << 编译;
        // Guards the substr below: if the log were shorter than the tail, size minus strlen would
        // wrap around as size_t.
        ASSERT_GE(编译.size(), std::strlen(e.编译日志尾));
        EXPECT_EQ(编译.substr(编译.size() - std::strlen(e.编译日志尾)), e.编译日志尾) << 编译;
        EXPECT_EQ(运行输出(), e.运行输出);
        EXPECT_EQ(报错日志().rfind(e.报错日志, 0), 0u) << 报错日志();
    }
}

// An empty source stops right after the start banner, with one error line and no lexing or run
// stage.
TEST_F(F5夹具, 空源码只写两行) {
    F5("");
    EXPECT_EQ(编译日志(), "=== 开始编译 ===\r\n");
    EXPECT_EQ(报错日志(), "错误: 源码为空\r\n");
}

// A lexical error still reports the token count, but the syntax stage never begins.
TEST_F(F5夹具, 词法错误不进入语法分析且报出令牌数) {
    F5("输出(\"abc)\n");
    EXPECT_NE(编译日志().find("词法分析完成: "), std::string::npos);
    EXPECT_EQ(编译日志().find("语法分析中"), std::string::npos);
}

// Warnings fail the build just as errors do; each finding gets its own "错误: " line, in the order
// it appears in the source.
TEST_F(F5夹具, 词法警告与错误一样使编译失败且按发现顺序报出) {
    const std::string WX030 = "WX030 词法警告[行1列7]: 遇到非法Unicode字符(码点167),已跳过";
    struct 例 {
        const char* 名;
        std::string 源码;
        std::string 报错日志;
    } 表[] = {
        {"只有一个跳过的字符", "输出(1) \xC2\xA7\n", "错误: " + WX030 + "\r\n"},
        {"警告在前错误在后", "输出(1) \xC2\xA7\n输出(\"abc)\n",
         "错误: " + WX030 + "\r\n错误: WX031 词法错误[行2:列4]: 字符串未闭合,缺少结束引号\r\n"},
        {"错误在前警告在后", "变量 向量 = 1\n输出(1) \xC2\xA7\n",
         "错误: WX021 词法错误[行1]: AI关键字\"向量\"不可用作自定义变量名或常量名\r\n"
         "错误: WX030 词法警告[行2列7]: 遇到非法Unicode字符(码点167),已跳过\r\n"},
        {"未闭合的注释", "输出(1)\n/* 没有结尾\n", "错误: WX032 词法警告[行2列1]: 多行注释未闭合,其后的源码均被忽略\r\n"},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        F5(e.源码);
        EXPECT_EQ(报错日志(), e.报错日志);
        const std::string 编译 = 编译日志();
        EXPECT_NE(编译.find("词法分析完成: "), std::string::npos) << 编译;
        // Everything after the token-count line must be the failure banner alone, so no later
        // stage writes to the log.
        EXPECT_EQ(编译.substr(编译.find("个令牌\r\n") + std::strlen("个令牌\r\n")), "=== 编译失败 ===\r\n") << 编译;
        EXPECT_EQ(运行输出(), "");
    }
}

// The context line is indented four spaces, and the tab before 变量 shows as four more: 4 + 4 gives
// the eight spaces searched for.
TEST_F(F5夹具, 语法错误带源码行与脱字符) {
    F5("变量 x = 1\n\t变量 值 = (\n");
    const std::string 报错 = 报错日志();
    EXPECT_NE(报错.find("\r\n        变量 值 = (\r\n"), std::string::npos) << 报错;
}

TEST_F(F5夹具, 运行时错误之前的输出不显示且脱字符在第七行行首) {
    F5("输出(\"前\")\n\n\n\n\n\n抛出 \"七\"\n");
    EXPECT_EQ(运行输出(), "=== 执行结果 ===\r\n");
    EXPECT_NE(报错日志().find("\r\n    抛出 \"七\"\r\n    ^\r\n"), std::string::npos) << 报错日志();
}

TEST_F(F5夹具, 无限递归指出最内层调用所在的行) {
    F5("函数 下降(n) {\n    变量 m = n + 1\n    返回 下降(m)\n}\n下降(0)\n");
    EXPECT_EQ(运行输出(), "=== 执行结果 ===\r\n");
    // The depth limit, or the stack reserve where frames are big: either at the recursive call.
    const std::string 上下文 = "\r\n        返回 下降(m)\r\n    ^\r\n";
    const std::string 报错 = 报错日志();
    EXPECT_TRUE(报错 == std::string("[运行时错误] 第3行: ") + 调用过深消息 + 上下文 ||
                报错 == std::string("[运行时错误] 第3行: ") + 栈空间不足消息 + 上下文)
        << 报错;
}

// Two values, each already ending in a newline, give exactly one CRLF each, with no blank line
// from an added line end.
TEST_F(F5夹具, 结尾有换行的输出不再补行尾) {
    F5("输出(\"a\")\n输出(\"b\")\n");
    EXPECT_EQ(运行输出(), "=== 执行结果 ===\r\na\r\nb\r\n=== 运行完成 ===\r\n");
}

// Rate-limit boundary: 1499 ms after the last run the new source is ignored and the output still
// shows 1; one more ms, 1500 in all, and the request runs and shows 2.
TEST_F(F5夹具, 一千五百毫秒内的第二次请求什么也不做) {
    F5("输出(1)\n");
    控件.文本[控件枚举::编辑器] = "输出(2)\n";
    时钟.毫秒 += 1499;
    界面->执行命令(1005);
    EXPECT_EQ(运行输出(), "=== 执行结果 ===\r\n1\r\n=== 运行完成 ===\r\n");
    时钟.毫秒 += 1;
    界面->执行命令(1005);
    EXPECT_EQ(运行输出(), "=== 执行结果 ===\r\n2\r\n=== 运行完成 ===\r\n");
}

TEST_F(F5夹具, 进程内运行有IDE的图形工具而输出不经标准输出) {
    // Without stdout, the values 3 and 5 could only reach the panel through the IDE's own output
    // path.
    F5("输出(取整(3.7))\n输出(文本转换(5))\n结束消息循环()\n");
    EXPECT_EQ(运行输出(), "=== 执行结果 ===\r\n3\r\n5\r\n=== 运行完成 ===\r\n") << 报错日志();
}

// Apart from its first comment line this is a console program, yet the log reports graphical mode;
// the source is written to a temporary file named from the fixed clock, and without a VM beside
// the IDE the error names the path that was looked for.
TEST_F(F5夹具, 图形程序写临时文件再找虚拟机) {
    F5("// 画布演示\n输出(1)\n");
    const std::string 临时目录 = 根 + 平台_路径分隔符() + "临时运行";
    std::vector<std::string> 名称;
    ASSERT_TRUE(平台_列出目录(临时目录, 名称));
    ASSERT_EQ(名称.size(), 1u);
    // The fixed clock's local time, to the millisecond.
    EXPECT_EQ(名称[0], "运行_20260305_090702_000.zq");
    EXPECT_EQ(读文本(临时目录 + 平台_路径分隔符() + 名称[0]), "// 画布演示\n输出(1)\n");
    EXPECT_NE(编译日志().find("[模式分流] 检测到图形/游戏代码,启用独立子进程运行模式\r\n"), std::string::npos);
    EXPECT_EQ(报错日志(), "错误: 未找到ZQ虚拟机.exe: " + 根 + 平台_路径分隔符() + "ZQ虚拟机.exe\r\n");
    EXPECT_EQ(运行输出(), "");
}

TEST_F(F5夹具, 图形程序在虚拟机子进程中运行) {
    放置程序(ZQ_虚拟机替身, "ZQ虚拟机.exe");
    F5("x = 随机整数(1, 6)\n");
    const std::string 编译 = 编译日志();
    for (const char* 行 : {"[启动日志] 虚拟机路径: ", "[启动日志] 临时源文件: ", "[启动日志] 运行模式: 图形模式(独立子进程)\r\n",
                           "[启动日志] 子进程PID: ", "[启动日志] 主线程ID: ", "[启动日志] 子进程句柄: 0x",
                           "[启动日志] 图形窗口已交由子进程托管,IDE主线程不阻塞\r\n"})
        EXPECT_NE(编译.find(行), std::string::npos) << 行;
    EXPECT_EQ(运行输出(), "=== 图形程序已在独立窗口启动 ===\r\n提示: 关闭图形窗口即可结束子进程\r\n");
    EXPECT_NE(界面->运行构建状态.子进程ID, 0u);
    // The child records its argument and the file: wait for it (it ends at once).
    const std::string 记录 = 根 + 平台_路径分隔符() + "虚拟机调用.txt";
    // The child may create the record before it has finished writing it, so the test polls first
    // for the file, up to 500 × 10 ms, then for the source text in it, up to 100 × 10 ms more.
    for (int i = 0; i < 500 && !平台_文件存在(记录); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int i = 0; i < 100 && 读文本(记录).find("随机整数") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(读文本(记录).find("临时运行"), std::string::npos);
    EXPECT_NE(读文本(记录).find("x = 随机整数(1, 6)"), std::string::npos);
}

// A program's own modules: F5 links them as the VM program started in the project's folder does,
// for the saved main file, a file in a module folder and a text without a file alike.
TEST_F(F5夹具, 工程自己的模块参与运行) {
    // 加密(5) gives 5 × 7 + 工具() = 35 + 3 = 38, the number every passing case expects, so both the
    // module and the module it imports must be linked.
    写源("金/加密.zq", "引入 工具\n函数 加密(x) {\n    返回 x * 7 + 工具()\n}\n");
    写源("金/工具.zq", "函数 工具() {\n    返回 3\n}\n");
    // A module with broken syntax, used to show that a broken module fails the whole build, with
    // the module's name in the message.
    写源("金/坏.zq", "函数 (\n");
    const std::string 主 = "引入 金.加密\n输出(\"加密结果: \" + 到文本(加密(5)))\n";
    const struct {
        const char* 名;
        const char* 文件;  // the editor's file below the project, or null
        std::string 源码;
        const char* 运行输出;
        const char* 报错日志;
        const char* 编译日志尾;
    } 表[] = {
        {"工程根目录的主文件", "主程序.zq", 主, "=== 执行结果 ===\r\n加密结果: 38\r\n=== 运行完成 ===\r\n", "",
         "IDE进程内执行\r\n"},
        {"模块目录里的文件", "木/演示.zq", 主, "=== 执行结果 ===\r\n加密结果: 38\r\n=== 运行完成 ===\r\n", "",
         "IDE进程内执行\r\n"},
        {"未保存的文本站在工程目录", nullptr, 主, "=== 执行结果 ===\r\n加密结果: 38\r\n=== 运行完成 ===\r\n", "",
         "IDE进程内执行\r\n"},
        {"找不到的模块照常跳过", "主程序.zq", "引入 金.没有\n输出(1)\n", "=== 执行结果 ===\r\n1\r\n=== 运行完成 ===\r\n", "",
         "IDE进程内执行\r\n"},
        {"模块坏了编译失败", "主程序.zq", "引入 金.坏\n输出(1)\n", "", "错误: 模块语法错误[金.坏]: 语法错误[行1:列5]",
         "=== 编译失败 ===\r\n"},
    };
    for (const auto& e : 表) {
        SCOPED_TRACE(e.名);
        // Cases with a file write the source under the project and make it the editor's current
        // file; a null file clears the path, as for text that was never saved.
        界面->标签页状态.当前文件路径 = e.文件 ? 写源(e.文件, e.源码) : "";
        F5(e.源码);
        EXPECT_EQ(运行输出(), e.运行输出) << 报错日志();
        EXPECT_EQ(报错日志().rfind(e.报错日志, 0), 0u) << 报错日志();
        const std::string 编译 = 编译日志();
        // std::min keeps substr in range when the expected tail is longer than the log.
        EXPECT_EQ(编译.substr(编译.size() - std::min(编译.size(), std::strlen(e.编译日志尾))), e.编译日志尾) << 编译;
    }
}
