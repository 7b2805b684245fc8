// The analysis windows on a real main window: the centre opened twice, the canvas test window with
// its sample graph, mouse input posted to it, the snapshot before and after closing, the topology
// window's node boxes.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "ide/shell/分析窗口.h"
#include "ide/tools/分析文本.h"
#include "界面夹具_win32.h"

namespace {

class 分析窗口 : public 界面夹具 {
protected:
    void 开工程() { 工程 = 开分析工程("函数 加密(甲) {\n    返回 甲\n}\n"); }
    std::vector<HWND> 顶层窗口(const wchar_t* 类名) {
        std::vector<HWND> r;
        for (HWND w = FindWindowExW(nullptr, nullptr, 类名, nullptr); w; w = FindWindowExW(nullptr, w, 类名, nullptr))
            r.push_back(w);
        return r;
    }
    std::vector<std::string> 框() {
        std::vector<std::string> r;
        for (const 记录的框& b : 交互.框) r.push_back(b.标题 + "|" + b.文本);
        交互.框.clear();
        return r;
    }
    static LPARAM 点(int x, int y) { return MAKELPARAM(x, y); }

    std::string 工程;
};

TEST_F(分析窗口, 架构中心每次一个新窗口) {
    开工程();
    界面->执行命令(1643);
    界面->执行命令(1643);
    泵();
    const std::vector<HWND> 窗口 = 顶层窗口(L"ZQ架构分析中心窗口");
    ASSERT_EQ(窗口.size(), 2u);
    for (HWND w : 窗口) {
        EXPECT_EQ(GetWindow(w, GW_OWNER), 界面->主窗口句柄.主窗口);
        EXPECT_EQ(文本(w), "架构合规分析中心(阶段6工单6-3)");
        EXPECT_TRUE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
        HWND 静态 = GetWindow(w, GW_CHILD);
        ASSERT_TRUE(静态);
        const std::string 摘要 = 文本(静态);
        EXPECT_TRUE(摘要.starts_with("========== 架构合规分析汇总 ==========\r\n\r\n【全局架构评分】 ")) << 摘要;
        EXPECT_NE(摘要.find("【五行热力图数据】\r\n"), std::string::npos);
    }
    EXPECT_TRUE(框().empty());
    SendMessageW(窗口[0], WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(窗口[0]));
    EXPECT_TRUE(IsWindow(窗口[1]));
    DestroyWindow(窗口[1]);
    界面->执行命令(1644);
    ASSERT_EQ(交互.框.size(), 1u);
    EXPECT_EQ(交互.框[0].标题, "架构报告导出成功");
}

TEST_F(分析窗口, 画布测试窗口与快照) {
    开工程();
    界面->执行命令(1640);
    泵();
    const std::vector<HWND> 窗口 = 顶层窗口(L"ZQ五行画布测试窗口");
    ASSERT_EQ(窗口.size(), 1u);
    HWND 画 = 窗口[0];
    EXPECT_EQ(文本(画), "五行画布渲染测试(阶段6工单6-1)");
    EXPECT_TRUE(GetClassLongW(画, GCL_STYLE) & CS_DBLCLKS);
    EXPECT_EQ(画布引擎窗口(界面->分析服务.画布引擎), 画);
    EXPECT_EQ(画布窗口引擎(画布窗口种类::测试), &界面->分析服务.画布引擎);
    EXPECT_EQ(界面->分析服务.画布引擎.节点数(), 5);
    EXPECT_EQ(界面->分析服务.画布引擎.连线数(), 3);
    界面->执行命令(1642);
    图谱快照信息 信息;
    ASSERT_TRUE(界面->分析服务.画布引擎.获取快照信息(信息));
    EXPECT_EQ((std::vector<int>{信息.节点数, 信息.连线数, 信息.违规数}), (std::vector<int>{5, 3, 1}));
    EXPECT_EQ(框(), std::vector<std::string>{"图谱快照保存成功|" + 图谱快照文本(信息)});

    // A double click on 金模块 (centre 200, 200) and on empty canvas.
    SendMessageW(画, WM_LBUTTONDBLCLK, MK_LBUTTON, 点(200, 200));
    SendMessageW(画, WM_LBUTTONDBLCLK, MK_LBUTTON, 点(20, 600));
    EXPECT_EQ(框(), std::vector<std::string>{"节点信息|命中节点: 金模块\n符号数: 5\n源码: 金模块示例:1"});

    // Wheel up at (450, 350) zooms by 1.1 about that point; a drag on empty canvas pans.
    POINT 屏 = {450, 350};
    ClientToScreen(画, &屏);
    SendMessageW(画, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(屏.x, 屏.y));
    const 画布视图 缩后 = 界面->分析服务.画布引擎.视图();
    EXPECT_FLOAT_EQ(缩后.缩放, 1.1f);
    EXPECT_NEAR((450 - 缩后.偏移X) / 缩后.缩放, 450, 0.01);
    SendMessageW(画, WM_LBUTTONDOWN, MK_LBUTTON, 点(30, 30));
    SendMessageW(画, WM_MOUSEMOVE, MK_LBUTTON, 点(60, 70));
    SendMessageW(画, WM_MOUSEMOVE, 0, 点(90, 90));  // button up: no pan
    SendMessageW(画, WM_LBUTTONUP, 0, 点(60, 70));
    EXPECT_NEAR(界面->分析服务.画布引擎.视图().偏移X - 缩后.偏移X, 30, 0.01);
    EXPECT_NEAR(界面->分析服务.画布引擎.视图().偏移Y - 缩后.偏移Y, 40, 0.01);
    UpdateWindow(画);
    泵();

    // Closing detaches the engine: the snapshot is refused.
    SendMessageW(画, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(画));
    EXPECT_FALSE(界面->分析服务.画布引擎.是否已绑定());
    EXPECT_EQ(画布窗口引擎(画布窗口种类::测试), nullptr);
    界面->执行命令(1642);
    EXPECT_EQ(框(), std::vector<std::string>{"保存快照|画布未创建,请先打开拓扑图谱面板"});
}

TEST_F(分析窗口, 拓扑窗口的节点框) {
    开工程();
    界面->执行命令(1641);
    泵();
    const std::vector<HWND> 窗口 = 顶层窗口(L"ZQ五行拓扑图谱窗口");
    ASSERT_EQ(窗口.size(), 1u);
    EXPECT_EQ(文本(窗口[0]), "五行模块调用拓扑图谱(阶段6工单6-2)");
    EXPECT_EQ(画布引擎窗口(界面->分析服务.画布引擎), 窗口[0]);
    const std::string 日志 = 文本(界面->主窗口句柄.编译日志框);
    EXPECT_NE(日志.find("[工单6-2] 拓扑图谱已生成 - 节点数:"), std::string::npos) << 日志;
    // Double click every node: a node with a source shows the jump hint and then the jump box.
    int 框数 = 0;
    for (const 画布节点& n : std::vector<画布节点>(界面->分析服务.画布引擎.节点列表())) {
        const 画布视图 v = 界面->分析服务.画布引擎.视图();
        const int x = int(n.中心X * v.缩放 + v.偏移X), y = int(n.中心Y * v.缩放 + v.偏移Y);
        if (界面->分析服务.画布引擎.屏幕命中测试(x, y) != n.编号) continue;
        SendMessageW(窗口[0], WM_LBUTTONDBLCLK, MK_LBUTTON, 点(x, y));
        const std::vector<std::string> 新 = 框();
        if (n.源码路径.empty()) {
            EXPECT_EQ(新, std::vector<std::string>{"节点信息|节点: " + n.名称 + "\n符号数: " + std::to_string(n.符号数) +
                                                   "\n(无源码路径,无法跳转)"});
        } else {
            ASSERT_EQ(新.size(), 2u);
            EXPECT_TRUE(新[0].starts_with("拓扑跳转提示|拓扑节点跳转:\n源码路径: " + n.源码路径 + "\n"));
            EXPECT_EQ(新[1], "拓扑跳转|已跳转到节点: " + n.名称 + "\n源码: " + n.源码路径 + ":" + std::to_string(n.行号));
        }
        ++框数;
    }
    EXPECT_GT(框数, 0);
    // A second window takes the engine; the first keeps its pointer until it closes.
    界面->执行命令(1640);
    泵();
    EXPECT_EQ(界面->分析服务.画布引擎.节点数(), 5);
    EXPECT_EQ(画布窗口引擎(画布窗口种类::拓扑), &界面->分析服务.画布引擎);
    SendMessageW(窗口[0], WM_CLOSE, 0, 0);
    EXPECT_EQ(画布窗口引擎(画布窗口种类::拓扑), nullptr);
    EXPECT_FALSE(界面->分析服务.画布引擎.是否已绑定());
    for (HWND w : 顶层窗口(L"ZQ五行画布测试窗口")) SendMessageW(w, WM_CLOSE, 0, 0);
}

}  // namespace
