// F6's package of the editor text, and the one-click packaging through the packer program with
// its delivery steps (SM3 evidence, the embedded timestamp and the credential file).
#include "core/SM3哈希器.h"
#include "core/资源段格式.h"
#include "ide/shell/打包模式.h"
#include "interpreter/资源读取器.h"
#include "ide/tools/时间戳凭证.h"
#include "tests/ide/run/构建夹具.h"

namespace {

// Fixture that writes a runtime image into 根 and makes 发布 the project's output folder. 输出文件 is
// where the one-click result is expected.
class 打包夹具 : public 构建夹具 {
protected:
    // The base SetUp runs first so that 根 and 界面 exist.
    void SetUp() override {
        构建夹具::SetUp();
        映像 = 根 + 平台_路径分隔符() + "ZQ虚拟机.exe";
        写文本(映像, 映像字节);
        发布 = 根 + 平台_路径分隔符() + "发布";
        平台_创建目录(发布);
        界面->工程状态.当前工程配置.输出目录 = 发布;
        输出文件 = 发布 + 平台_路径分隔符() + "输出程序.exe";
    }
    // Writes 主程序.zq and makes it the current tab's file, leaving the editor text alone. Tests that
    // use the editor text set it themselves.
    void 打开源文件(const std::string& 内容) {
        界面->标签页状态.当前文件路径 = 写源("主程序.zq", 内容);
    }
    // A runtime image as F6 wants one: its packed mode says it runs windowed programs.
    const std::string 映像字节 = std::string("MZ假虚拟机映像\0\x01\x02", 22) + 打包运行时标记;
    std::string 映像, 发布, 输出文件;
};

// The source entries of a packed program, by name, in file order.
std::vector<std::pair<std::string, std::string>> 源码条目(const std::string& 路径) {
    // Keeps only source entries, as name and data text, in the reader's order.
    std::vector<std::pair<std::string, std::string>> 出;
    for (const 读取资源项& 项 : 资源读取器::从EXE读取(路径))
        if (项.类型 == 资源类型_源码) 出.emplace_back(项.名称, std::string(项.数据.begin(), 项.数据.end()));
    return 出;
}

// 加密 imports 工具 by its bare name and calls it, so packing the main program must carry both files
// from 金.
const std::string 加密模块 = "引入 工具\n函数 加密(x) {\n    返回 x * 7 + 工具()\n}\n";
const std::string 工具模块 = "函数 工具() {\n    返回 3\n}\n";
const std::string 加密主程序 = "引入 金.加密\n输出(\"加密结果: \" + 到文本(加密(5)))\n";

// The size check comes first because compare throws when the position lies beyond the end, as it
// would for a file shorter than 16 bytes.
bool 以魔数结尾(const std::string& 文件) {
    return 文件.size() >= 16 && 文件.compare(文件.size() - 16, 16, reinterpret_cast<const char*>(资源段魔数), 16) == 0;
}

}  // namespace

// The output starts with the image bytes, and the resource section then starts at the image size
// and ends with the magic.
TEST_F(打包夹具, F6把编辑器文本接在映像之后) {
    界面->打包状态.F6映像路径 = 映像;
    控件.文本[控件枚举::编辑器] = "输出(\"包\")\n";
    const std::string 出 = 根 + 平台_路径分隔符() + "程序.exe";
    交互.路径答复.push_back(出);
    界面->执行命令(1006);
    const std::string 文件 = 读文本(出);
    ASSERT_GT(文件.size(), 映像字节.size() + 24);
    EXPECT_EQ(文件.substr(0, 映像字节.size()), 映像字节);
    EXPECT_TRUE(以魔数结尾(文件));
    const std::string 日志 = 编译日志();
    // rfind at position 0 tests whether the log starts with this exact text.
    EXPECT_EQ(日志.rfind("=== 打包EXE ===\r\n虚拟机: " + 平台_自身路径() + "\r\n输出EXE: " + 出 + "\r\n打包成功: " + 出 + "\r\nEXE大小: " +
                             std::to_string(文件.size()) + " 字节\r\n资源段偏移: " + std::to_string(映像字节.size()) + "\r\n",
                         0),
              0u)
        << 日志;
    EXPECT_NE(日志.find("\r\n=== 打包成功 ===\r\n输出文件: " + 出 + "\r\n可直接双击运行,无需安装,无需Python\r\n"), std::string::npos);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "打包完成");
}

// Three runs. An empty editor gives an error without any dialog. Text with no queued path answer
// gives a cancel. A path to a missing image gives the failure log and an 错误 box.
TEST_F(打包夹具, F6的空源码取消与失败) {
    界面->执行命令(1006);
    EXPECT_EQ(报错日志(), "错误: 源码为空\r\n");
    EXPECT_TRUE(交互.对话框.empty());
    控件.文本[控件枚举::编辑器] = "x";
    界面->执行命令(1006);
    EXPECT_EQ(编译日志(), "=== 打包EXE ===\r\n已取消打包\r\n");
    界面->打包状态.F6映像路径 = 根 + 平台_路径分隔符() + "没有的映像.exe";
    交互.路径答复.push_back(根 + 平台_路径分隔符() + "程序.exe");
    界面->执行命令(1006);
    EXPECT_EQ(报错日志(), "\r\n=== 打包失败 ===\r\n");
    EXPECT_EQ(交互.框.back().标题, "错误");
}

// The packer program produces the output. The timestamp record and the credential file are then
// added, and both paths are kept in 打包状态.
TEST_F(打包夹具, 一键打包经打包器程序再嵌入时间戳与凭证) {
    放置程序(ZQ_打包器程序, "ZQ打包器.exe");
    打开源文件("输出(\"交付\")\n");
    界面->执行命令(1302);
    const std::string 日志 = 编译日志();
    EXPECT_EQ(日志.rfind("\r\n=== 开始一键打包 ===\r\n版本号: 1.0.0\r\n版权信息: ", 0), 0u) << 日志;
    EXPECT_NE(日志.find("启用加密: 否\r\n启用混淆: 否\r\n正在检查依赖完整性...\r\n"), std::string::npos);
    EXPECT_NE(日志.find("输出文件: " + 输出文件 + "\r\n正在打包...\r\n=== 打包完成 ===\r\n输出位置: " + 输出文件 + "\r\n"),
              std::string::npos);
    const std::string 文件 = 读文本(输出文件);
    const 时间戳凭证 凭证 = 时间戳凭证服务::从文件读取(输出文件);
    ASSERT_FALSE(凭证.为空());
    // The digest logged is that of the packed program before the record went behind it.
    const std::string 前段 = 文件.substr(0, 文件.size() - 24 - 时间戳凭证服务::序列化记录(凭证).size());
    EXPECT_EQ(凭证.SM3, SM3哈希器::计算哈希(前段));
    EXPECT_NE(日志.find("SM3哈希: " + 凭证.SM3 + "\r\n"), std::string::npos);
    EXPECT_TRUE(以魔数结尾(前段));
    EXPECT_EQ(前段.substr(0, 映像字节.size()), 映像字节);
    // The expected time text is a constant, which relies on the fixture's fixed clock.
    EXPECT_NE(日志.find("UTC时间: 2026-3-5 1:7:2\r\n正在嵌入时间戳到PE文件...\r\n时间戳嵌入成功\r\n"), std::string::npos);
    const std::string 凭证文件 = 发布 + 平台_路径分隔符() + "输出程序.zqtimestamp";
    EXPECT_NE(日志.find("凭证文件: " + 凭证文件 + "\r\n"), std::string::npos);
    EXPECT_TRUE(平台_文件存在(凭证文件));
    EXPECT_EQ(界面->打包状态.上次打包输出路径, 输出文件);
    EXPECT_EQ(界面->打包状态.上次时间戳凭证路径, 凭证文件);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "打包成功 - SM3存证+可信时间戳");
}

// Each failure row must stop before delivery: no completion line and no output file.
TEST_F(打包夹具, 打包器失败超时或缺失都不进入交付步骤) {
    struct 例 {
        const char* 名;
        const char* 程序;  // null: no packer beside the IDE
        const char* 源码;
        const char* 报错开头;
        int64_t 时限;  // short only where it is meant to pass (an emulator starts programs slowly)
    } 表[] = {
        {"退出码非零", ZQ_失败打包器替身, "输出(1)\n", "错误: 打包器失败,退出码: 3\r\n打包器输出:\r\n打包器替身: 模拟失败\r\n",
         30000},
        {"超时", ZQ_失败打包器替身, "// 替身:挂起\n", "错误: 打包器运行超过 300 毫秒,已终止\r\n", 300},
        {"缺失", nullptr, "输出(1)\n", "错误: 无法启动打包器,错误码: ", 30000},
    };
    for (const 例& e : 表) {
        // The time limit is set per row, before the run.
        界面->子进程时限.打包器时限毫秒 = e.时限;
        SCOPED_TRACE(e.名);
        // Removes any packer left by the previous row, so the 缺失 row has none.
        平台_尝试删除文件(根 + 平台_路径分隔符() + "ZQ打包器.exe");
        if (e.程序) 放置程序(e.程序, "ZQ打包器.exe");
        打开源文件(e.源码);
        // Logs and boxes are emptied so that each check sees only this row.
        清空日志();
        交互.框.clear();
        界面->执行命令(1302);
        const std::string 报错 = 报错日志();
        const size_t 位 = 报错.find("错误: ");
        ASSERT_NE(位, std::string::npos) << 报错;
        // Only a prefix is compared, since the 缺失 row's error code varies.
        EXPECT_EQ(报错.compare(位, std::strlen(e.报错开头), e.报错开头), 0) << 报错;
        EXPECT_EQ(编译日志().find("=== 打包完成 ==="), std::string::npos);
        EXPECT_EQ(编译日志().find("[工单4-4]"), std::string::npos);
        EXPECT_FALSE(平台_文件存在(输出文件));
    }
}

// The encryption flag only logs "是" and a warning. The output still starts with the image bytes,
// and the timestamp is still embedded.
TEST_F(打包夹具, 启用加密只警告不改动输出) {
    放置程序(ZQ_打包器程序, "ZQ打包器.exe");
    打开源文件("输出(1)\n");
    界面->打包配置.启用加密 = true;
    界面->执行命令(1302);
    EXPECT_NE(编译日志().find("启用加密: 是\r\n"), std::string::npos);
    EXPECT_NE(报错日志().find("警告: 交付程序未加密"), std::string::npos) << 报错日志();
    EXPECT_EQ(读文本(输出文件).substr(0, 映像字节.size()), 映像字节);
    EXPECT_NE(编译日志().find("时间戳嵌入成功"), std::string::npos);
}

TEST_F(打包夹具, 没有当前文件时报错并弹框) {
    界面->标签页状态.当前文件路径.clear();
    界面->执行命令(1302);
    EXPECT_NE(报错日志().find("错误: 没有打开的源文件\r\n"), std::string::npos);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "打包错误");
}

// F6 and the one-click carry the program's own modules, found where F5 finds them, as further
// source entries after the program.
TEST_F(打包夹具, 两种打包都带上工程自己的模块) {
    放置程序(ZQ_打包器程序, "ZQ打包器.exe");
    界面->打包状态.F6映像路径 = 映像;
    写源("金/加密.zq", 加密模块);
    写源("金/工具.zq", 工具模块);
    const std::vector<std::pair<std::string, std::string>> 模块条目 = {{"金/加密.zq", 加密模块}, {"金/工具.zq", 工具模块}};
    // The program sits at the root and then in 木. Either way the modules come from 金, and the
    // first entry is named 主程序.zq.
    for (const char* 文件 : {"主程序.zq", "木/演示.zq"}) {
        SCOPED_TRACE(文件);
        打开源文件(加密主程序);
        界面->标签页状态.当前文件路径 = 写源(文件, 加密主程序);
        控件.文本[控件枚举::编辑器] = 加密主程序;
        const std::string 出 = 根 + 平台_路径分隔符() + "程序.exe";
        交互.路径答复.push_back(出);
        清空日志();
        界面->执行命令(1006);
        auto 应有 = 模块条目;
        // The program entry comes first, then the modules in the order they were logged.
        应有.insert(应有.begin(), {"主程序.zq", 加密主程序});
        EXPECT_EQ(源码条目(出), 应有);
        EXPECT_NE(编译日志().find("输出EXE: " + 出 + "\r\n携带模块: 金.加密 -> 金/加密.zq\r\n携带模块: 工具 -> 金/工具.zq\r\n打包成功: "),
                  std::string::npos)
            << 编译日志();
        EXPECT_TRUE(界面->打包状态.打包已完成);

        // The one-click runs in the same pass, on the same current file.
        界面->执行命令(1302);
        EXPECT_NE(编译日志().find("=== 打包完成 ==="), std::string::npos) << 报错日志();
        // The one-click's program ends with the timestamp record: the reader steps back over it.
        EXPECT_EQ(源码条目(输出文件), 应有);
    }
}

// Three failures that F6 must report. The one-click is also run for the first two, where the
// packer exits with 1.
TEST_F(打包夹具, 带不了模块或映像不能运行图形程序时不报成功) {
    放置程序(ZQ_打包器程序, "ZQ打包器.exe");
    const std::string 无标记映像 = 根 + 平台_路径分隔符() + "旧映像.exe";
    // An image without 打包运行时标记.
    写文本(无标记映像, "MZ旧的运行时");
    写源("金/坏.zq", "函数 (\n");
    const struct {
        const char* 名;
        const char* 源码;
        std::string 映像;
        std::string F6报错;
        const char* 打包器报错;  // in the one-click's error log; null: the one-click succeeds
    } 表[] = {
        {"缺模块", "引入 金.缺\n输出(1)\n", 映像, "错误: 无法携带模块: 模块文件不存在[金.缺]\r\n", "无法携带模块: 模块文件不存在[金.缺]"},
        {"坏模块", "引入 金.坏\n输出(1)\n", 映像, "错误: 无法携带模块: 模块语法错误[金.坏]: ", "无法携带模块: 模块语法错误[金.坏]: "},
        {"映像没有运行时标记", "输出(1)\n", 无标记映像, "错误: 运行时映像不能运行图形程序: " + 无标记映像 + "\r\n", nullptr},
    };
    for (const auto& e : 表) {
        SCOPED_TRACE(e.名);
        打开源文件(e.源码);
        控件.文本[控件枚举::编辑器] = e.源码;
        界面->打包状态.F6映像路径 = e.映像;
        const std::string 出 = 根 + 平台_路径分隔符() + "程序.exe";
        // The earlier output is deleted, so the absence check reflects only this row.
        平台_尝试删除文件(出);
        交互.路径答复.push_back(出);
        交互.框.clear();
        界面->执行命令(1006);
        const std::string 报错 = 报错日志();
        EXPECT_EQ(报错.rfind(e.F6报错, 0), 0u) << 报错;
        EXPECT_NE(报错.find("\r\n=== 打包失败 ===\r\n"), std::string::npos) << 报错;
        EXPECT_EQ(编译日志().find("=== 打包成功 ==="), std::string::npos);
        EXPECT_FALSE(平台_文件存在(出));
        EXPECT_FALSE(界面->打包状态.打包已完成);
        ASSERT_EQ(交互.框.size(), 1u);
        EXPECT_EQ(交互.框[0].标题, "错误");
        // A null 打包器报错 means no one-click check for this row.
        if (!e.打包器报错) continue;
        清空日志();
        平台_尝试删除文件(输出文件);
        界面->执行命令(1302);
        EXPECT_NE(报错日志().find("错误: 打包器失败,退出码: 1\r\n"), std::string::npos) << 报错日志();
        EXPECT_NE(报错日志().find(e.打包器报错), std::string::npos) << 报错日志();
        EXPECT_EQ(编译日志().find("[工单4-4]"), std::string::npos);
        EXPECT_FALSE(平台_文件存在(输出文件));
    }
}
