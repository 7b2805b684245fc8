// The VM's bindings of the graphics names: where they differ from the interpreter's builtins, the
// constants, and callbacks of a window the VM owns going through the VM.
#include <gtest/gtest.h>
#include <set>
#include <vector>
#include "bytecode_vm/虚拟机内置.h"
#include "bytecode_vm/虚拟机内置_模拟.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "scene/物体管理器.h"
#include "window/图形状态.h"
#include "window/窗口内置.h"
#include "window/逻辑线程.h"

namespace {

// Wraps a double as a number value so the argument lists below stay short.
值 图数(double d) { return 值::从数字(d); }

// With no argument the VM's 余弦 and 正弦 return 0 rather than failing; with 0 given, 余弦 gives cos 0 =
// 1.
TEST(图形绑定, 余弦无参数为零) {
    虚拟机V2 机;
    EXPECT_EQ(机.调用函数(U"余弦", {}).取数字(), 0.0);
    EXPECT_EQ(机.调用函数(U"余弦", {图数(0)}).取数字(), 1.0);
    EXPECT_EQ(机.调用函数(U"正弦", {}).取数字(), 0.0);
}

class 图形族 : public testing::Test {
protected:
    // Registers the VM's external builtin families before each test, so that the names they bind
    // are in the table.
    void SetUp() override { 登记虚拟机外部内置族(); }
    void TearDown() override {
        // Clears every family from 0 up to 个数 − 1, so that no later test sees the families
        // registered here.
        for (int 族 = 0; 族 < int(虚拟机内置族::个数); ++族) 登记虚拟机内置族(虚拟机内置族(族), nullptr);
    }
};

TEST_F(图形族, 常量与不同之处) {
    虚拟机V2 机;
    ASSERT_TRUE(机.查询本地变量(U"红色"));
    EXPECT_EQ(机.查询本地变量(U"红色")->取数字(), 255);
    ASSERT_TRUE(机.查询本地变量(U"键_A"));
    EXPECT_EQ(机.查询本地变量(U"键_A")->取数字(), 65);
    // 缓动_二次出 is c × (2 − c) with c = min(t, 1): no lower clamp.
    EXPECT_EQ(机.调用函数(U"缓动_二次出", {图数(0.5)}).取数字(), 0.75);
    EXPECT_EQ(机.调用函数(U"缓动_二次出", {图数(3)}).取数字(), 1.0);
    // Traced: c = min(−1, 1) = −1, so −1 × (2 − (−1)) = −3. The result leaves the 0..1 range.
    EXPECT_EQ(机.调用函数(U"缓动_二次出", {图数(-1)}).取数字(), -3.0);
    EXPECT_EQ(机.调用函数(U"注册图形运行时", {}).类型, 值类型枚举::空值);
    // The names the VM does not bind.
    for (const char32_t* 名 : {U"画布_画填充圆", U"设置字符输入函数", U"添加按钮", U"绘制UI组件", U"时间轴_更新"})
        EXPECT_EQ(机.内置表().count(名), 0u) << utf32转utf8(名);
    // These two names are bound even though the names just above are not.
    EXPECT_EQ(机.内置表().count(U"组合颜色"), 1u);
    EXPECT_EQ(机.内置表().count(U"鼠标左键按下"), 1u);
}

TEST_F(图形族, 定时器只动虚拟机的间隔) {
    虚拟机V2 机;
    图形状态记录& 状态 = 图形状态();
    const int32_t 原间隔 = 状态.定时间隔.load();
    // A request of 3 is recorded as 10, while 40 below is kept as given.
    机.调用函数(U"设置定时器", {图数(3), 值()});
    EXPECT_EQ(状态.虚拟机定时间隔.load(), 10);
    机.调用函数(U"设置定时器", {图数(40), 值()});
    EXPECT_EQ(状态.虚拟机定时间隔.load(), 40);
    // Only the VM's interval moves; the interpreter's 定时间隔 keeps the value read before the calls.
    EXPECT_EQ(状态.定时间隔.load(), 原间隔);
    机.调用函数(U"销毁定时器", {});
    EXPECT_EQ(状态.虚拟机定时间隔.load(), 0);
    EXPECT_EQ(状态.定时间隔.load(), 原间隔);
}

TEST_F(图形族, 虚拟机所属时回调经虚拟机调用) {
    // What the VM's 创建窗口 records (it needs a window, so the fields are set here directly).
    虚拟机V2 机;
    图形状态记录& 状态 = 图形状态();
    // Clears the interpreter owner and keeps the old one, so the callback can reach 创建物体 only
    // through the VM; the old owner is put back afterwards.
    解释器* 原解释器 = 状态.所属解释器.exchange(nullptr);
    // Trampoline through a void pointer: it casts back to the VM and forwards the name and
    // arguments to its 调用函数.
    状态.虚拟机调用 = [](void* 机, const std::u32string& 名, 值列表 参数) {
        return static_cast<虚拟机V2*>(机)->调用函数(名, std::move(参数));
    };
    状态.所属虚拟机 = &机;
    调用回调(U"创建物体", {值(U"回调"), 值(U"经虚拟机")});
    虚拟机放弃窗口所属(机);
    EXPECT_EQ(状态.所属虚拟机.load(), nullptr);
    状态.所属解释器 = 原解释器;
    // The id of a newly created object, less one, is the object the callback made. Its name proves
    // that the callback's second argument reached the VM's 创建物体.
    const int32_t 号 = 物体管理器实例().创建物体(U"x", U"y") - 1;
    ASSERT_TRUE(物体管理器实例().查询物体(号));
    EXPECT_EQ(物体管理器实例().查询物体(号)->名称, U"经虚拟机");
}

// The VM's 请求重绘 runs the draw callback only through a VM that owns the window; an interpreter
// owner's function of the same name is not called.
TEST_F(图形族, 重绘只经所属虚拟机) {
    // Static so that the lambdas, which capture nothing, can count calls; they are reset because
    // statics keep their values from one run to the next.
    static int 解计数 = 0, 机计数 = 0;
    解计数 = 机计数 = 0;
    解释器 解;
    解.注册内置函数(U"画", [](解释器&, 值列表&) { ++解计数; return 值(); });
    虚拟机V2 机;
    机.注册内置函数(U"画", [](虚拟机V2&, 值列表&) { ++机计数; return 值(); });
    图形状态记录& 状态 = 图形状态();
    // A local int's address gives 窗口句柄 a non-null value.
    int 假窗口 = 0;
    解释器* 原解释器 = 状态.所属解释器.exchange(&解);
    状态.窗口句柄 = &假窗口;
    状态.绘制回调 = U"画";
    // The interpreter owns the window and no VM does, so the VM's 请求重绘 calls neither 画.
    机.调用函数(U"请求重绘", {});
    EXPECT_EQ(解计数, 0);
    值列表 无参数;
    内置_请求重绘(解, 无参数);  // the interpreter's goes through its owner
    EXPECT_EQ(解计数, 1);
    状态.虚拟机调用 = [](void* 机, const std::u32string& 名, 值列表 参数) {
        return static_cast<虚拟机V2*>(机)->调用函数(名, std::move(参数));
    };
    状态.所属虚拟机 = &机;
    // Now that the VM owns the window, only the VM's 画 runs; the interpreter's count stays at 1.
    机.调用函数(U"请求重绘", {});
    EXPECT_EQ(机计数, 1);
    EXPECT_EQ(解计数, 1);
    // 图形状态 is shared by every test, so the owner, handle and callback are put back here.
    虚拟机放弃窗口所属(机);
    状态.窗口句柄 = nullptr;
    状态.绘制回调.clear();
    状态.所属解释器 = 原解释器;
}

// The table's names in their registration order. The audio and language-model families are bound
// by hosts of their own, and natively the names that need a GDI canvas and the dialogs are absent.
TEST_F(图形族, 表的全部名字) {
    // The list keeps duplicates: 正弦, 余弦, 反正切 and 平方根 each appear twice, so its 215 entries hold
    // 211 distinct names.
    const std::vector<std::u32string> 全表 = {
        U"网络发送请求", U"网络发送请求加密", U"列表求和", U"正弦", U"余弦", U"反正切", U"平方根", U"输出", U"输出换行",
        U"长度", U"转文本", U"转数字", U"睡眠", U"创建窗口", U"显示窗口", U"关闭窗口", U"程序退出", U"播放音效",
        U"播放音效文件", U"播放背景音乐", U"停止背景音乐", U"朗读", U"自然朗读", U"朗读中", U"停止朗读", U"AI_问答",
        U"AI_问答_忙碌", U"AI_问答_结果", U"启动消息循环", U"请求重绘", U"ZQ画布", U"创建离屏画布", U"保存帧",
        U"画布_清屏", U"画布_画矩形", U"画布_画文本", U"画布_画线", U"画布_画点", U"设置按键函数", U"设置定时器",
        U"销毁定时器", U"设置绘制函数", U"设置鼠标移动函数", U"设置鼠标按下函数", U"设置鼠标释放函数", U"按键按下",
        U"鼠标横", U"鼠标纵", U"鼠标左键按下", U"随机整数", U"文本转换", U"取整", U"正弦", U"余弦", U"反正切",
        U"平方根", U"缓动", U"组合颜色", U"设置3D补光", U"缓动_线性", U"缓动_二次入", U"缓动_二次出", U"缓动_正弦",
        U"缓动_阻尼", U"缓动_弹性", U"当前时间", U"注册图形运行时", U"画布_画圆", U"画布_画椭圆", U"画布_画多边形",
        U"画布_画弧线", U"画布_画箭头", U"画布_画图片", U"画布_设置背景色", U"画布_画填充矩形", U"字典查询",
        U"字典长度", U"字典包含", U"字典移除", U"字典设置", U"字典键列表", U"字典值列表", U"字典清空", U"创建时间轴",
        U"时间轴_启动", U"时间轴_暂停", U"时间轴_跳转", U"时间轴_获取当前时间", U"时间轴_获取进度",
        U"时间轴_设置速度", U"时间轴_注册关键帧", U"时间轴_是否结束", U"时间轴_绑定事件", U"时间轴_获取当前阶段",
        U"创建物体", U"物体_设置位置", U"物体_获取位置", U"物体_移动", U"物体_旋转", U"物体_缩放", U"物体_设置颜色",
        U"物体_设置可见", U"物体_销毁", U"物体_运动到", U"创建气泡", U"气泡_上浮", U"气泡_合并", U"气泡_破裂",
        U"绘制电极", U"绘制试管", U"绘制水分子", U"绘制气体分子", U"设置通电状态", U"获取气体收集量", U"读取位图信息",
        U"读取像素灰度", U"读取位图灰度", U"文本长度", U"文本连接", U"文本连接列表", U"到文本", U"文本", U"到数字",
        U"整数转换", U"列表长度", U"列表追加", U"列表查询", U"列表移除", U"文本截取左侧", U"文本截取", U"文本截取中间",
        U"文本查找", U"文本查找从", U"按行拆分", U"文本修剪", U"文本分割净字段", U"以开始", U"以结束", U"字符编码值",
        U"从编码生成字符", U"文本替换", U"文本分割", U"文本包含", U"文本转大写", U"文本转小写", U"文本反转",
        U"文本重复", U"文件存在检查", U"文件读取", U"文件写入", U"文件追加", U"文件删除", U"文件复制", U"文件重命名",
        U"文件大小", U"目录存在检查", U"目录创建", U"目录列表", U"获取当前目录", U"设置当前目录", U"路径拼接",
        U"路径文件名", U"路径目录", U"解析JSON", U"生成JSON", U"读取JSON文件", U"写入JSON文件", U"JSON查询",
        U"JSON路径查询", U"JSON类型", U"存数据", U"取数据", U"删数据", U"数据键列表", U"参数数量", U"取参数",
        U"全部参数", U"程序路径", U"当前时间毫秒", U"当前时间戳秒", U"当前日期", U"当前时间文本", U"格式化时间",
        U"取环境变量", U"正则匹配", U"正则查找", U"正则替换", U"绝对值", U"四舍五入", U"钳制", U"最大值", U"最小值",
        U"SM3哈希", U"列表删除", U"列表添加", U"列表创建", U"字典创建", U"文本转数字", U"数字转文本", U"读取文本文件",
        U"写入文本文件", U"追加文本文件", U"文件是否存在", U"目录是否存在", U"取当前目录", U"JSON解析", U"JSON生成",
        U"读取JSON文本", U"解析JSON文本", U"JSON转文本", U"生成JSON文本", U"读取JSON", U"保存JSON文件",
        U"打开文件对话框", U"保存文件对话框"};
    ASSERT_EQ(全表.size(), 215u);
    const std::set<std::u32string> 名(全表.begin(), 全表.end());
    ASSERT_EQ(名.size(), 211u);
    // These names need not be present; the check below still forbids any name outside the list.
    std::set<std::u32string> 不在此 = {U"播放音效", U"播放音效文件", U"播放背景音乐", U"停止背景音乐", U"朗读", U"自然朗读",
                                       U"朗读中", U"停止朗读", U"AI_问答", U"AI_问答_忙碌", U"AI_问答_结果"};
#ifndef _WIN32
    for (const char32_t* n : {U"创建窗口", U"显示窗口", U"ZQ画布", U"创建离屏画布", U"保存帧", U"画布_清屏", U"画布_画矩形",
                              U"画布_画文本", U"画布_画线", U"画布_画点", U"画布_画圆", U"画布_画椭圆", U"画布_画多边形",
                              U"画布_画弧线", U"画布_画箭头", U"画布_画图片", U"画布_设置背景色", U"画布_画填充矩形",
                              U"打开文件对话框", U"保存文件对话框"})
        不在此.insert(n);
#endif
    虚拟机V2 机;
    std::set<std::u32string> 有;
    // Every name the VM binds must come from the list.
    for (const auto& [n, f] : 机.内置表()) {
        有.insert(n);
        EXPECT_EQ(名.count(n), 1u) << "extra: " << utf32转utf8(n);
    }
    // Every listed name that is not excluded must be bound.
    for (const std::u32string& n : 名)
        if (!不在此.count(n)) EXPECT_EQ(有.count(n), 1u) << "missing: " << utf32转utf8(n);
    // 设置3D补光 with no arguments returns true.
    EXPECT_EQ(机.调用函数(U"设置3D补光", {}).取布尔(), true);
}

}  // namespace
