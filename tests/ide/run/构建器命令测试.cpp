// The builder commands against the incremental builder itself: the checks and their boxes, the
// question, the start, the clean and the two boxes of progress and log.
#include "compiler/增量构建器.h"
#include "ide/run/构建器命令.h"
#include "tests/ide/run/构建夹具.h"

namespace {

class 构建器命令夹具 : public 构建夹具 {
protected:
    void TearDown() override {
        界面->分析服务.增量构建器.等待完成(20000);
        构建夹具::TearDown();
    }
    void 命令(int16_t 号) {
        交互.框.clear();
        界面->执行命令(uint16_t(号));
    }
};

}  // namespace

TEST_F(构建器命令夹具, 未绑定与无工程的检查) {
    struct 例 {
        int16_t 号;
        const char* 标题;
        const char* 文本;
    } 表[] = {
        {1656, "全量构建", "增量构建器未绑定,当前为单文件模式,请打开.zqPro工程启用全量分析工具"},
        {1655, "增量构建", "增量构建器未绑定,当前为单文件模式,请打开.zqPro工程启用全量分析工具"},
        {1658, "构建进度", "增量构建器未绑定"},
        {1659, "构建日志", "增量构建器未绑定"},
    };
    for (const 例& e : 表) {
        命令(e.号);
        ASSERT_EQ(交互.框.size(), 1u) << e.号;
        EXPECT_EQ(交互.框[0].标题, e.标题);
        EXPECT_EQ(交互.框[0].文本, e.文本);
        EXPECT_EQ(交互.框[0].图标, 框图标枚举::警告);
    }
    界面->工程状态.当前工程配置.工程路径.clear();
    命令(1657);  // no bound check for the clean: the project check answers
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].文本, "未打开工程,无法清理缓存");
    界面->分析服务.增量构建器已绑定 = true;
    命令(1656);
    EXPECT_EQ(交互.框[0].文本, "未打开工程,无法构建");
    命令(1658);  // the boxes work without a project: the builder's last state
    EXPECT_EQ(交互.框[0].标题, "构建进度面板");
    EXPECT_EQ(交互.框[0].文本.rfind("构建状态: 待构建\n\n总文件数: 0\n", 0), 0u) << 交互.框[0].文本;
    命令(1659);
    EXPECT_EQ(交互.框[0].文本, "暂无构建日志");
}

TEST_F(构建器命令夹具, 全量构建先问再清理缓存后启动) {
    写源("主程序.zq", "输出(1)\n");
    写源("构建输出/构建缓存.zqbuild", "x");
    界面->分析服务.增量构建器已绑定 = true;
    命令(1656);  // answered No: nothing happens
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "全量构建确认");
    EXPECT_EQ(交互.框[0].按钮, 框按钮枚举::是否);
    EXPECT_TRUE(平台_文件存在(源路径("构建输出/构建缓存.zqbuild")));
    交互.框答复.push_back(框答复枚举::是);
    命令(1656);
    ASSERT_EQ(交互.框.size(), 2u);
    EXPECT_FALSE(平台_文件存在(源路径("构建输出/构建缓存.zqbuild")));
    EXPECT_EQ(交互.框[1].文本, "全量构建已启动\n\n后台并行编译执行中\n可通过构建进度面板查看进度");
    EXPECT_NE(编译日志().find("[工单7-3] 全量构建已启动(缓存已清空)\r\n"), std::string::npos);
    ASSERT_TRUE(界面->分析服务.增量构建器.等待完成(20000));
    命令(1658);
    const std::string 进度 = 交互.框[0].文本;
    EXPECT_NE(进度.find("总文件数: 1\n"), std::string::npos) << 进度;
    // Its children need the VM program beside the test: done or failed, the box tells which.
    EXPECT_TRUE(进度.rfind("构建状态: 已完成\n", 0) == 0 || 进度.rfind("构建状态: 已失败\n", 0) == 0) << 进度;
    命令(1659);
    EXPECT_NE(交互.框[0].文本.find("启动构建: "), std::string::npos);
}

TEST_F(构建器命令夹具, 增量构建以空指纹启动) {
    写源("主程序.zq", "输出(1)\n");
    界面->分析服务.增量构建器已绑定 = true;
    命令(1655);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "增量构建");
    EXPECT_NE(编译日志().find("[工单7-3] 增量构建已启动,工程SM3=\r\n"), std::string::npos) << 编译日志();
}

TEST_F(构建器命令夹具, 清理缓存只删构建器自己的文件) {
    写源("构建输出/构建缓存.zqbuild", "x");
    写源("构建输出/编译日志.txt", "留");
    交互.框答复.push_back(框答复枚举::是);
    命令(1657);
    ASSERT_EQ(交互.框.size(), 2u);
    EXPECT_EQ(交互.框[1].标题, "清理完成");
    EXPECT_FALSE(平台_文件存在(源路径("构建输出/构建缓存.zqbuild")));
    EXPECT_TRUE(平台_文件存在(源路径("构建输出/编译日志.txt")));
    EXPECT_NE(编译日志().find("[工单7-3] 构建缓存已清理\r\n"), std::string::npos);
}

TEST(构建器命令, 日志在三万二千字节处截断) {
    // The cut may fall inside a character: exactly 32000 bytes, then the note.
    const std::vector<std::string> 行(3000, std::string("构建日志行内容"));
    增量构建器 构建器;
    for (const std::string& l : 行) 构建器.追加日志(l);
    // Through the command with a shell that records the box.
    内存界面控件 控件;
    脚本交互服务 交互;
    固定时钟 时钟;
    ZQIDE依赖 依赖;
    依赖.控件 = &控件;
    依赖.交互 = &交互;
    依赖.时钟 = &时钟;
    依赖.IDE目录 = "./";
    ZQIDE 界面(依赖);
    构建器_显示构建日志({界面, 构建器, true, "", ""});
    ASSERT_EQ(交互.框.size(), 1u);
    const std::string& 文本 = 交互.框[0].文本;
    const std::string 尾 = "\n... (日志已截断,完整日志见控制台输出)";
    ASSERT_EQ(文本.size(), 32000u + 尾.size());
    EXPECT_EQ(文本.substr(32000), 尾);
}
