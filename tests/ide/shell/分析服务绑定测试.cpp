// ZQIDE binds the analysis services it owns on a project and unbinds them at close: each bound
// service works with the IDE's index, hasher and clock, and unbinding stops the profiler's
// sampler and empties what the services held.
#include <gtest/gtest.h>
#include "tests/ide/shell/外壳夹具.h"

namespace {

using 分析服务绑定 = 外壳夹具;

TEST_F(分析服务绑定, 绑定与解绑) {
    界面->工程状态.当前工程配置.工程路径 = 根;
    界面->绑定索引器();
    ASSERT_TRUE(界面->分析服务.检测器已绑定 && 界面->分析服务.性能剖析器已绑定 && 界面->分析服务.插件沙箱已绑定);
    EXPECT_TRUE(界面->分析服务.检测器.扫描工程(根));
    ASSERT_TRUE(界面->分析服务.架构分析中心.执行分析());
    架构分析结果 结果;
    ASSERT_TRUE(界面->分析服务.架构分析中心.获取分析结果(结果));
    EXPECT_EQ(结果.报告时间, "2026-03-05 01:07:02");  // the IDE's clock
    // The sandbox digests packages with the IDE's hasher.
    std::string 包 = "Calvostra插件包V1.0";
    包.resize(40, 'x');
    写文本(在("包.zqplugin"), 包);
    ASSERT_TRUE(界面->分析服务.插件沙箱.绑定工程(在("工程"), ""));
    ASSERT_TRUE(界面->分析服务.插件沙箱.安装插件(在("包.zqplugin")));
    EXPECT_EQ(界面->分析服务.插件沙箱.获取已安装插件().at(0).包SM3, SM3哈希器::计算哈希(包));
    ASSERT_TRUE(界面->分析服务.性能剖析器.启动(0, 10, 1000));

    界面->解绑全部分析服务();
    EXPECT_FALSE(界面->分析服务.性能剖析器.是否运行中());
    EXPECT_EQ(界面->分析服务.性能剖析器.采样数(), 0u);
    EXPECT_TRUE(界面->分析服务.插件沙箱.获取已安装插件().empty());
    EXPECT_FALSE(界面->分析服务.插件沙箱.安装插件(在("包.zqplugin")));  // the project is unbound
    EXPECT_FALSE(界面->分析服务.检测器.扫描工程(根));
    EXPECT_FALSE(界面->分析服务.架构分析中心.获取分析结果(结果));
}

// Destroyed with sampling running and nothing bound, the IDE still ends the sampler first.
TEST_F(分析服务绑定, 销毁时采样线程已停) {
    ASSERT_TRUE(界面->分析服务.性能剖析器.启动(0, 10, 1000));
    界面.reset();
}

}  // namespace
