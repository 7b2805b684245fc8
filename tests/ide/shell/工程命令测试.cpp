/*
 * Drives the new-project command (1101), the open-project command (1102) and the project tree's
 * item commands through the shell fixture. Message boxes and the folder or file dialogs are
 * answered from queues that the scripted interaction consumes in order. Each test then checks what
 * landed on disk, in the in-memory tree control, the tabs, the status bar and the log panels. 工程命令
 * supplies path and tree helpers. 工程树命令 adds a project path and a bare root item inserted straight
 * into the control, so tree commands run without opening a project.
 */
#include <chrono>
#include <filesystem>
#include <thread>
#include "ide/shell/工程树.h"
#include "外壳夹具.h"

class 工程命令 : public 外壳夹具 {
protected:
    // Maps a relative name written with / to a path under 根/工程 using the platform separator, so
    // tests can name nested files portably.
    std::string 在P(const std::string& 名) {
        std::string 路径 = 在("工程") + 平台_路径分隔符() + 名;
        for (char& c : 路径)
            if (c == '/') c = 平台_路径分隔符();
        return 路径;
    }
    // The new-project command with the template answer, into 根/工程.
    void 新建(框答复枚举 模板 = 框答复枚举::是) {
        平台_创建目录(在("工程"));
        // The first queued box answer picks the template and the queued path answers the folder
        // browser; both must be queued before 1101 runs.
        交互.框答复.push_back(模板);
        交互.路径答复.push_back(在("工程"));
        界面->执行命令(1101);
    }
    std::string 编译日志() { return 文本(控件枚举::编译日志框); }
    bool 日志含(const std::string& 片段) { return 编译日志().find(片段) != std::string::npos; }
    // The children of the tree's root, sorted (a listing's order is the file system's).
    std::vector<std::string> 根下(树项句柄 父 = nullptr) {
        // No parent means the tree's first top-level item; at(0) throws if the tree has none.
        if (!父) 父 = 控件.子项(nullptr).at(0);
        std::vector<std::string> 名;
        for (树项句柄 项 : 控件.子项(父)) 名.push_back(控件.树_标签(项));
        std::sort(名.begin(), 名.end());
        return 名;
    }
    树项句柄 子项名(树项句柄 父, const std::string& 名) {
        // Returns the first child with that label, or nullptr when none matches.
        for (树项句柄 项 : 控件.子项(父))
            if (控件.树_标签(项) == 名) return 项;
        return nullptr;
    }
};

TEST_F(工程命令, 新建工程的脚手架) {
    新建();
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "Sorvane工程模板选择");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::问题);
    EXPECT_EQ(交互.框[0].按钮, 框按钮枚举::是否取消);
    EXPECT_EQ(交互.框[0].文本.rfind("请选择工程模板:\n\n【是】   = 3D经典模板(", 0), 0u);
    EXPECT_EQ(交互.对话框, (std::vector<std::string>{"folder"}));
    for (const char* 名 : {"金", "木", "水", "火", "土", "资源", "依赖库", "构建输出", "发布产物"})
        EXPECT_EQ(平台_路径种类(在P(名)), 平台路径种类枚举::目录) << 名;
    // The main file against its golden, the author and rights lines masked.
    std::string 主文件 = 读文本(在P("主程序.zq")), 期望;
    ASSERT_TRUE(平台_读取文件(std::string(ZQ_TEST_DATA) + "/主程序.zq", 期望));
    const size_t 作者 = 主文件.find("# 作者: "), 版权 = 主文件.find("# 版权: ");
    ASSERT_NE(作者, std::string::npos);
    ASSERT_NE(版权, std::string::npos);
    // Both offsets are taken before either replacement and the rights line is replaced first,
    // which keeps the author offset valid as long as the author line comes before it.
    主文件.replace(版权, 主文件.find('\n', 版权) - 版权, "<版权行>");
    主文件.replace(作者, 主文件.find('\n', 作者) - 作者, "<作者行>");
    EXPECT_EQ(主文件, 期望);
    EXPECT_EQ(读文本(在P("金/模块说明.txt")), "# 金模块 - 安全/加密/权限/SM3哈希/数字签名\n# 创建日期: 2026-03-05\n");
    EXPECT_EQ(读文本(在P("土/模块说明.txt")), "# 土模块 - 线程/网络/文件IO/虚拟机调度\n# 创建日期: 2026-03-05\n");
    // The settings file: the constructor's defaults with the name and the folder.
    工程配置 期望配置;
    期望配置.工程名 = "新工程";
    期望配置.工程路径 = 在("工程");
    // The written settings must equal a default-constructed 工程配置 with only name and path set,
    // rendered by the same 工程配置文本.
    EXPECT_EQ(读文本(在P("项目配置文件.zqpro")), 工程配置文本(期望配置));
    EXPECT_TRUE(界面->工程状态.工程已打开);
    // Creating opens the project without entering project mode; opening an existing one with 1102
    // sets both flags.
    EXPECT_FALSE(界面->工程状态.工程模式);
    // The tree: the root named 新工程 over the folder, expanded; the main file in a new tab.
    ASSERT_EQ(控件.子项(nullptr).size(), 1u);
    树项句柄 根项 = 控件.子项(nullptr)[0];
    EXPECT_EQ(控件.树_标签(根项), "新工程");
    EXPECT_TRUE(控件.树[控件.项序(根项)].展开);
    // Sorted by std::string byte order over UTF-8, which is why the list is not in the
    // five-element order.
    EXPECT_EQ(根下(), (std::vector<std::string>{"主程序.zq", "依赖库", "发布产物", "土", "木", "构建输出", "水", "火",
                                               "资源", "金", "项目配置文件.zqpro"}));
    EXPECT_EQ(根下(子项名(根项, "金")), (std::vector<std::string>{"模块说明.txt"}));
    EXPECT_EQ(界面->标签页状态.标签页列表.back().标题, "主程序.zq");
    EXPECT_EQ(界面->标签页状态.当前文件路径, 在P("主程序.zq"));
    EXPECT_EQ(界面->取编辑器文本(), 读文本(在P("主程序.zq")));
    EXPECT_NE(文本(控件枚举::状态栏).find("工程: 新工程 | 路径: " + 在("工程")), std::string::npos);
    // Each expected run of log lines is matched as one substring, so the order of lines within it
    // is checked too.
    EXPECT_TRUE(日志含("[M8] 用户选择工程模板: 3D经典模板\r\n"));
    EXPECT_TRUE(日志含("已自动生成五行目录结构: 金/木/水/火/土/资源/依赖库/构建输出/发布产物\r\n已生成默认主文件: 主程序.zq\r\n"
                       "已生成五行模块占位文件\r\n"));
    EXPECT_TRUE(日志含("=== 工程创建完成 ===\r\n工程名: 新工程\r\n工程路径: " + 在("工程") +
                       "\r\n主文件: 主程序.zq\r\n运行环境: Windows原生\r\n打包规则: 独立EXE\r\n[工单5-1] 绑定索引器到工程: "));
    EXPECT_TRUE(界面->分析服务.索引器已绑定);
}

TEST_F(工程命令, 模板答复与取消目录) {
    struct 例 {
        框答复枚举 答;
        const char* 模板;
    };
    for (const 例& e : {例{框答复枚举::否, "Sorvane化学模板"}, 例{框答复枚举::取消, "Sorvane物理模板"}}) {
        // No maps to the 化学 template and Cancel to 物理; no path answer is queued, so nothing is
        // generated.
        交互.框答复.push_back(e.答);
        界面->执行命令(1101);  // the folder browser cancelled: only the template line
        EXPECT_TRUE(日志含(std::string("[M8] 用户选择工程模板: ") + e.模板 + "\r\n"));
    }
    EXPECT_FALSE(界面->工程状态.工程已打开);
    EXPECT_FALSE(日志含("已自动生成"));
    交互.框答复.push_back(框答复枚举::确定);  // any other answer ends the command
    界面->执行命令(1101);
    // Two folder dialogs were shown, one per earlier run; this third run, answered with 确定, stops
    // before asking for a folder.
    EXPECT_EQ(交互.对话框.size(), 2u);
}

TEST_F(工程命令, 已有工程文件先问再覆盖) {
    平台_创建目录(在("工程"));
    写文本(在P("主程序.zq"), "旧的主程序");
    // The first answer picks the template; the second answers the overwrite warning that an
    // existing 主程序.zq raises.
    交互.框答复 = {框答复枚举::是, 框答复枚举::否};
    交互.路径答复.push_back(在("工程"));
    界面->执行命令(1101);
    ASSERT_EQ(交互.框.size(), 2u);
    EXPECT_EQ(交互.框[1].标题, "新建工程");
    EXPECT_EQ(交互.框[1].图标, 框图标枚举::警告);
    EXPECT_EQ(交互.框[1].按钮, 框按钮枚举::是否);
    EXPECT_NE(交互.框[1].文本.find("主程序.zq"), std::string::npos);
    // No: nothing written, nothing opened.
    EXPECT_EQ(读文本(在P("主程序.zq")), "旧的主程序");
    // No also keeps the module folders from being made, so the refusal comes before anything is
    // written.
    EXPECT_EQ(平台_路径种类(在P("金")), 平台路径种类枚举::不存在);
    EXPECT_FALSE(界面->工程状态.工程已打开);
    EXPECT_TRUE(界面->工程状态.当前工程配置.工程路径.empty());
    // Yes: replaced. A placeholder or a settings file alone asks too.
    交互.框答复 = {框答复枚举::是, 框答复枚举::是};
    交互.路径答复.push_back(在("工程"));
    界面->执行命令(1101);
    EXPECT_EQ(读文本(在P("主程序.zq")).rfind("# ZQLumo V10.0.1 工程主程序\n", 0), 0u);
    // The opened project's index scan reads the file on its own thread; Windows refuses to delete
    // a file another thread holds open.
    while (界面->分析服务.符号索引器.是否索引中()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(平台_尝试删除文件(在P("主程序.zq")));
    // With 主程序.zq gone, the settings file from the previous run still triggers the warning, which
    // then names it; No leaves the main file absent.
    交互.框答复 = {框答复枚举::是, 框答复枚举::否};
    交互.路径答复.push_back(在("工程"));
    界面->执行命令(1101);
    EXPECT_NE(交互.框.back().文本.find("项目配置文件.zqpro"), std::string::npos);
    EXPECT_EQ(平台_路径种类(在P("主程序.zq")), 平台路径种类枚举::不存在);
}

TEST_F(工程命令, 新工程沿用上个工程的设置) {
    // The current settings' main file name and version carry into the new project's main file and
    // its tab title.
    界面->工程状态.当前工程配置.主文件 = "入口.zq";
    界面->工程状态.当前工程配置.版本号 = "2.0.0";
    界面->工程状态.当前工程配置.金模块路径 = "缺/金";  // a nested folder whose parent is missing
    新建();
    EXPECT_NE(读文本(在P("入口.zq")).find("# 文件: 入口.zq\n"), std::string::npos);
    EXPECT_NE(读文本(在P("入口.zq")).find("# 版本: 2.0.0\n"), std::string::npos);
    // The 金 folder nested under a missing 缺 is not created, and that does not stop the 木
    // placeholder from being written.
    EXPECT_EQ(平台_路径种类(在P("缺")), 平台路径种类枚举::不存在);
    EXPECT_EQ(平台_路径种类(在P("木/模块说明.txt")), 平台路径种类枚举::文件);
    EXPECT_EQ(界面->标签页状态.标签页列表.back().标题, "入口.zq");
}

TEST_F(工程命令, 打开工程跑完打开流程) {
    平台_创建目录(在("工程"));
    平台_创建目录(在P("木"));
    写文本(在P("木/业务.zq"), "函数 甲() {}\n");
    工程配置 配置;
    配置.工程名 = "演示";
    配置.工程路径 = 在("工程");
    写文本(在P("项目配置文件.zqpro"), 工程配置文本(配置));
    平台_创建目录(在P("构建输出"));
    // One breakpoint record with |-separated fields, which the open command loads from 构建输出.
    写文本(在P("构建输出/断点配置.zqbreakpoints"), "甲.zq|甲.zq|2|根|1|\n");
    交互.路径答复.push_back(在P("项目配置文件.zqpro"));
    界面->执行命令(1102);
    // A single file-open dialog is shown, where new-project uses the folder browser.
    EXPECT_EQ(交互.对话框, (std::vector<std::string>{"open"}));
    EXPECT_TRUE(界面->工程状态.工程已打开);
    EXPECT_TRUE(界面->工程状态.工程模式);
    EXPECT_EQ(控件.树_标签(控件.子项(nullptr).at(0)), "演示");
    EXPECT_EQ(根下(), (std::vector<std::string>{"木", "构建输出", "项目配置文件.zqpro"}));
    EXPECT_EQ(界面->调试状态.断点列表.size(), 1u);
    EXPECT_TRUE(日志含("已打开工程: 演示\r\n已加载工程断点配置: 1 个断点\r\n[P4.3] === 工程打开生命周期启动 ===\r\n"));
    EXPECT_TRUE(日志含("[P4.3] 步骤1完成: 符号索引器已绑定就绪\r\n"));
    EXPECT_TRUE(日志含("[P4.3] 步骤2.8: 五行画布引擎已绑定就绪\r\n[P4.3] 步骤3: LSP语言服务已绑定就绪(本地实例)\r\n"));
    // The lifecycle reports all ten modules bound, and the status bar repeats 10/10 with LSP
    // connected and the index ready.
    EXPECT_TRUE(日志含("[P4.3] === 工程打开生命周期完成: 10/10 模块就绪 ===\r\n"));
    EXPECT_EQ(文本(控件枚举::状态栏).rfind("工程模式 | 后台服务: 10/10 在线 | LSP已连接 | 索引就绪 | ", 0), 0u)
        << 文本(控件枚举::状态栏);
    // A clean open leaves the error panel empty.
    EXPECT_EQ(文本(控件枚举::报错日志框), "");
}

TEST_F(工程命令, 工程路径为空只显示根项) {
    // A settings file with an empty 工程路径: the indexer binding fails with E001 and the tree gets
    // only its root.
    写文本(在("空.zqpro"), "工程名=空工程\n工程路径=\n");
    交互.路径答复.push_back(在("空.zqpro"));
    界面->执行命令(1102);
    ASSERT_EQ(控件.子项(nullptr).size(), 1u);
    EXPECT_TRUE(控件.子项(控件.子项(nullptr)[0]).empty());
    EXPECT_EQ(文本(控件枚举::报错日志框),
              "[P4.3] 步骤1失败: 符号索引器绑定失败\r\n"
              "[P4.3] 模块绑定失败: 符号索引器 错误码: E001 原因: 索引器绑定失败(工程路径为空或绑定失败)\r\n"
              "[P4.3] 共 1 个模块绑定失败\r\n");
    EXPECT_TRUE(日志含("[P4.3] === 工程打开生命周期完成: 1/10 模块就绪 ===\r\n"));
    // After step 1 fails only one of ten modules is reported ready, and no step 2.1 line appears.
    EXPECT_FALSE(日志含("步骤2.1"));
}

TEST_F(工程命令, 归档路径与取消) {
    // No path answer is queued, so the open dialog is cancelled and nothing changes.
    界面->执行命令(1102);  // cancelled: nothing
    EXPECT_FALSE(界面->工程状态.工程已打开);
    // The path lies under a ZQ旧版归档 folder and the file need not exist: the path alone is refused
    // with a warning box and an error-log line.
    交互.路径答复.push_back(在("ZQ旧版归档") + 平台_路径分隔符() + "旧.zqpro");
    界面->执行命令(1102);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "归档工程拦截");
    EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
    EXPECT_EQ(文本(控件枚举::报错日志框), "[M7] 已拦截归档路径工程: " + 在("ZQ旧版归档") + 平台_路径分隔符() + "旧.zqpro\r\n");
    EXPECT_FALSE(界面->工程状态.工程已打开);
}

// ---- The project tree ---------------------------------------------------------------------------

class 工程树命令 : public 工程命令 {
protected:
    void SetUp() override {
        工程命令::SetUp();
        平台_创建目录(在("工程"));
        界面->工程状态.当前工程配置.工程路径 = 在("工程");
        // Inserted straight into the control with no project open, so it is the tree's only
        // top-level item and maps to the project folder.
        根项 = 控件.树_插入(nullptr, "工程名");
    }
    树项句柄 根项 = nullptr;
};

TEST_F(工程树命令, 新建文件不覆盖已有的) {
    界面->新建源文件(根项);
    界面->新建源文件(根项);
    写文本(在P("新文件3.zq"), "别人的");
    // Names are tried as 新文件.zq, 新文件2.zq, 新文件3.zq and so on, skipping any that exist: after two
    // files, the foreign 新文件3.zq sends the third to 新文件4.zq and keeps its own content.
    界面->新建源文件(根项);
    EXPECT_EQ(读文本(在P("新文件.zq")), "# ZQLumo V10.0.1 源码文件\n");
    EXPECT_EQ(读文本(在P("新文件2.zq")), "# ZQLumo V10.0.1 源码文件\n");
    EXPECT_EQ(读文本(在P("新文件3.zq")), "别人的");
    EXPECT_EQ(读文本(在P("新文件4.zq")), "# ZQLumo V10.0.1 源码文件\n");
    // 新文件3.zq was written directly, so it has no item; only files the command made appear.
    EXPECT_EQ(根下(根项), (std::vector<std::string>{"新文件.zq", "新文件2.zq", "新文件4.zq"}));
    EXPECT_TRUE(日志含("已新建ZQ文件: " + 在P("新文件.zq") + "\r\n已新建ZQ文件: " + 在P("新文件2.zq") + "\r\n"));
    // On a file item the new file cannot be made: nothing happens.
    树项句柄 文件项 = 子项名(根项, "新文件.zq");
    // A file item cannot hold the new file, so no child item appears.
    界面->新建源文件(文件项);
    EXPECT_TRUE(控件.子项(文件项).empty());
    界面->新建源文件(nullptr);  // no item: nothing
}

TEST_F(工程树命令, 文件夹删除与复制路径) {
    界面->新建文件夹(根项);
    EXPECT_EQ(平台_路径种类(在P("新文件夹")), 平台路径种类枚举::目录);
    EXPECT_TRUE(日志含("已新建文件夹: " + 在P("新文件夹") + "\r\n"));
    界面->新建文件夹(根项);  // exists: nothing
    EXPECT_EQ(根下(根项), (std::vector<std::string>{"新文件夹"}));
    树项句柄 夹 = 子项名(根项, "新文件夹");
    // Puts 新文件.zq inside the folder so the next delete meets a non-empty folder.
    界面->新建源文件(夹);
    // A folder that holds a file: asked, not removed, the item stays.
    交互.框答复.push_back(框答复枚举::是);
    // Yes is given, yet the non-empty folder survives on disk and in the tree.
    界面->删除文件(夹);
    EXPECT_EQ(交互.框.back().文本, "确认删除: " + 在P("新文件夹") + " ?");
    EXPECT_EQ(交互.框.back().标题, "删除确认");
    EXPECT_EQ(交互.框.back().按钮, 框按钮枚举::是否);
    EXPECT_EQ(根下(根项), (std::vector<std::string>{"新文件夹"}));
    树项句柄 文件 = 控件.子项(夹).at(0);
    交互.框答复.push_back(框答复枚举::否);
    界面->删除文件(文件);  // No: kept
    EXPECT_EQ(平台_路径种类(在P("新文件夹/新文件.zq")), 平台路径种类枚举::文件);
    交互.框答复.push_back(框答复枚举::是);
    界面->删除文件(文件);
    EXPECT_EQ(平台_路径种类(在P("新文件夹/新文件.zq")), 平台路径种类枚举::不存在);
    // Deleting removes the item along with the file.
    EXPECT_TRUE(控件.子项(夹).empty());
    EXPECT_TRUE(日志含("已删除: " + 在P("新文件夹/新文件.zq") + "\r\n"));
    交互.框答复.push_back(框答复枚举::是);
    界面->删除文件(夹);  // empty now: removed
    EXPECT_EQ(平台_路径种类(在P("新文件夹")), 平台路径种类枚举::不存在);
    界面->复制路径(根项);
    EXPECT_EQ(控件.剪贴板, 在("工程"));
    EXPECT_TRUE(日志含("已复制路径: " + 在("工程") + "\r\n"));
    // With the clipboard unavailable the copy does nothing, not even a log line.
    控件.剪贴板可用 = false;
    const std::string 之前 = 编译日志();
    界面->复制路径(根项);
    EXPECT_EQ(编译日志(), 之前);
}

TEST_F(工程树命令, 右键菜单按扩展名与哈希动词) {
    // ZQ_哈希工具替身 is copied in as ZQ哈希工具.exe so the hash verbs have a tool to start.
    ASSERT_TRUE(平台_复制文件(ZQ_哈希工具替身, 在("ZQ哈希工具.exe")));
    树项句柄 字节码 = 控件.树_插入(根项, "a.zqe"), 源码 = 控件.树_插入(根项, "a.zq"), 大写 = 控件.树_插入(根项, "A.ZQE");
    // Queues the pop-up's answer, opens the menu on the item at a fixed point and returns the
    // command numbers it showed; 0 picks nothing.
    auto 菜单号 = [&](树项句柄 项, int32_t 答) {
        控件.菜单答复.push_back(答);
        界面->文件树右键菜单(项, 10, 20);
        std::vector<int32_t> 号;
        for (const 菜单项& 条 : 控件.弹出的菜单.back()) 号.push_back(条.命令号);
        return 号;
    };
    // A .zqe file adds 9901 to 9903 to the five common items, an upper-case .ZQE gets only the
    // common ones because the extension check is case-sensitive, and a .zq file adds 9904;
    // right-clicking also selects the item.
    EXPECT_EQ(菜单号(字节码, 0), (std::vector<int32_t>{5001, 5002, 5003, 5004, 5005, 9901, 9902, 9903}));
    EXPECT_EQ(控件.树选中, 字节码);
    EXPECT_EQ(菜单号(大写, 0), (std::vector<int32_t>{5001, 5002, 5003, 5004, 5005}));
    EXPECT_EQ(菜单号(源码, 9904), (std::vector<int32_t>{5001, 5002, 5003, 5004, 5005, 9904}));
    // 9902 on the .zqe starts the tool with 重生成, 9904 on the .zq above started it with 哈希, and
    // 5003 puts the .zq item into label editing.
    菜单号(字节码, 9902);
    菜单号(源码, 5003);
    EXPECT_EQ(控件.树编辑, 源码);
    // The tool is started, not waited for: its record appears when it has run.
    const std::string 期望 = "哈希 " + 在P("a.zq") + "\n重生成 " + 在P("a.zqe") + "\n";
    std::string 记录;
    // Polls up to 500 times at 10 ms until the record is at least as long as the two expected
    // lines.
    for (int i = 0; i < 500 && 记录.size() < 期望.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        记录 = 读文本(在("哈希工具调用.txt"));
    }
    std::vector<std::string> 行;
    // Splits the record into lines at each newline.
    for (size_t 起 = 0; 起 < 记录.size();) {
        const size_t 止 = 记录.find('\n', 起);
        行.push_back(记录.substr(起, 止 - 起));
        起 = 止 + 1;
    }
    std::sort(行.begin(), 行.end());  // two tools ran side by side
    EXPECT_EQ(行, (std::vector<std::string>{"哈希 " + 在P("a.zq"), "重生成 " + 在P("a.zqe")}));
}

TEST_F(工程树命令, 填充与链接回环) {
    平台_创建目录(在P("甲"));
    平台_创建目录(在P("甲/乙"));
    写文本(在P("甲/乙/丙.zq"), "");
    平台_创建目录(在P("空"));
    std::error_code 错;
    // A directory link from 甲/环 back to the project folder makes a loop; creating it can fail, so
    // the expectations depend on 有链接.
    std::filesystem::create_directory_symlink(路径对象(在("工程")), 路径对象(在P("甲/环")), 错);
    const bool 有链接 = !错;
    界面->填充文件树(在("工程"), 根项);
    // Both folders appear even though 空 is empty.
    EXPECT_EQ(根下(根项), (std::vector<std::string>{"甲", "空"}));
    树项句柄 甲 = 子项名(根项, "甲");
    const std::vector<std::string> 甲下 = 有链接 ? std::vector<std::string>{"乙", "环"} : std::vector<std::string>{"乙"};
    EXPECT_EQ(根下(甲), 甲下);
    EXPECT_EQ(根下(子项名(甲, "乙")), (std::vector<std::string>{"丙.zq"}));
    EXPECT_TRUE(控件.子项(子项名(根项, "空")).empty());
    if (有链接) EXPECT_TRUE(控件.子项(子项名(甲, "环")).empty());  // listed, never entered
    // The walk itself: each entry after its folder's.
    const std::vector<工程树条目> 条目 = 遍历工程目录(在("工程"));
    // Each entry's parent index is below its own, so parents precede their children and an entry
    // at index 0 has a negative parent.
    for (size_t i = 0; i < 条目.size(); ++i) EXPECT_LT(条目[i].父, int32_t(i));
    // A missing folder yields no entries rather than an error.
    EXPECT_TRUE(遍历工程目录(在("无此目录")).empty());
    // The label path and the file path of an item.
    EXPECT_EQ(界面->取树节点路径(子项名(甲, "乙")), std::string("工程名") + 平台_路径分隔符() + "甲" + 平台_路径分隔符() + "乙");
    EXPECT_EQ(界面->树节点文件路径(子项名(甲, "乙")), 在P("甲/乙"));
    EXPECT_EQ(界面->树节点文件路径(根项), 在("工程"));
    // No item gives an empty label path.
    EXPECT_EQ(界面->取树节点路径(nullptr), "");
}
