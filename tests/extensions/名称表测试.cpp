// The names the alternate build adds, each at its place; the standard build adds none.
#include <algorithm>
#include <set>
#include "bytecode_vm/虚拟机V2.h"
#include "bytecode_vm/虚拟机内置_模拟.h"
#include "core/文本转换.h"
#include "extensions/扩展内置表.h"
#include "interpreter/解释器.h"
#include "scene/场景注册.h"
#include "window/图形运行时.h"
#include "扩展测试辅助.h"

namespace {

std::set<std::u32string> 注册后的名称() {
    解释器 解;
    注册图形运行时(解);
    注册3D函数(解);
    std::set<std::u32string> 名;
    for (const auto& [n, f] : 解.函数表()) 名.insert(n);
    return 名;
}

std::set<std::u32string> 虚拟机名称() {
    登记虚拟机外部内置族();
    虚拟机V2 机;
    std::set<std::u32string> 名;
    for (const auto& [n, f] : 机.内置表()) 名.insert(n);
    return 名;
}

// Every name the alternate build may add to the interpreter, at its place, in order.
struct 应有行 {
    扩展登记点 点;
    const char32_t* 名;
};
const 应有行 应有表[] = {
    {扩展登记点::三D_添加立方体后, U"三维实体_施加力"},
    {扩展登记点::三D_添加立方体后, U"三维实体_移动到"},
    {扩展登记点::三D_添加立方体后, U"三维实体_删除"},
    {扩展登记点::三D_添加立方体后, U"输出场景快照"},
    {扩展登记点::三D_添加立方体后, U"设置场景重力"},
    {扩展登记点::三D_添加立方体后, U"步进物理"},
    {扩展登记点::三D_添加立方体后, U"创建铰链"},
    {扩展登记点::三D_添加立方体后, U"删除关节"},
    {扩展登记点::三D_添加立方体后, U"检测碰撞"},
    {扩展登记点::三D_添加立方体后, U"碰撞列表"},
    {扩展登记点::三D_添加立方体后, U"保存场景"},
    {扩展登记点::三D_添加立方体后, U"加载场景"},
    {扩展登记点::骨骼_设置骨骼角度后, U"移动骨骼"},
    {扩展登记点::三D_末尾, U"渲染剧情帧"},
    {扩展登记点::三D_末尾, U"镜头跟随"},
    {扩展登记点::图形_画图片后, U"画布_画图片"},  // rebinds the standard name
    {扩展登记点::图形_画图片后, U"画布_画图片缩放"},
    {扩展登记点::图形_画图片后, U"画布_画图片区域"},
    {扩展登记点::图形_画图片后, U"画布_设置裁剪"},
    {扩展登记点::图形_画图片后, U"画布_清除裁剪"},
    {扩展登记点::图形_画图片后, U"加载图片"},
    {扩展登记点::图形_画图片后, U"图片宽"},
    {扩展登记点::图形_画图片后, U"图片高"},
    {扩展登记点::图形_画图片后, U"文本宽度"},
    {扩展登记点::图形_画图片后, U"设置裁剪"},
    {扩展登记点::图形_画图片后, U"清除裁剪"},
};

// The twelve names the alternate build adds to the VM's table (画布_画图片 is rebound, not added).
const char32_t* const 虚拟机应有表[] = {
    U"加载图片", U"图片宽", U"图片高", U"画布_画图片缩放", U"画布_画图片区域", U"设置裁剪",
    U"清除裁剪", U"画布_设置裁剪", U"画布_清除裁剪", U"文本宽度", U"画布_画填充圆", U"绘制UI组件",
};

}  // namespace

TEST(扩展名称表, 解释器只多出表中的名称且各在其位) {
    const std::set<std::u32string> 标准 = 注册后的名称();
    for (const 应有行& 行 : 应有表)
        if (std::u32string(行.名) != U"画布_画图片") EXPECT_FALSE(标准.count(行.名)) << utf32转utf8(行.名);
    EXPECT_TRUE(标准.count(U"每帧执行") == 0);

    std::set<std::u32string> 扩展;
    {
        扩展构建 构建;
        扩展 = 注册后的名称();
    }
    std::vector<std::u32string> 多出;
    std::set_difference(扩展.begin(), 扩展.end(), 标准.begin(), 标准.end(), std::back_inserter(多出));
    EXPECT_TRUE(std::includes(扩展.begin(), 扩展.end(), 标准.begin(), 标准.end()));
    // Each added name is a row of the table, at the place the table above gives it, and the rows
    // of one place keep the order of that place.
    size_t 上一位 = 0;
    扩展登记点 上一点 = 扩展登记点::个数;
    for (const 扩展内置行& 行 : 扩展内置表()) {
        const auto* 位 = std::find_if(std::begin(应有表), std::end(应有表),
                                       [&](const 应有行& r) { return std::u32string(r.名) == 行.名称; });
        ASSERT_NE(位, std::end(应有表)) << utf32转utf8(行.名称);
        EXPECT_EQ(位->点, 行.点) << utf32转utf8(行.名称);
        const size_t 序 = static_cast<size_t>(位 - std::begin(应有表));
        if (行.点 == 上一点) EXPECT_GT(序, 上一位) << utf32转utf8(行.名称);
        上一位 = 序;
        上一点 = 行.点;
    }
    size_t 新名行 = 0;
    for (const 扩展内置行& 行 : 扩展内置表()) 新名行 += 标准.count(行.名称) ? 0 : 1;
    EXPECT_EQ(多出.size(), 新名行);
    for (const auto& n : 多出)
        EXPECT_TRUE(std::any_of(扩展内置表().begin(), 扩展内置表().end(),
                                [&](const 扩展内置行& r) { return n == r.名称; }))
            << utf32转utf8(n);
}

// The standard table's own count (211 names) is its own suite's test.
TEST(扩展名称表, 虚拟机只多出表中的名称) {
    const std::set<std::u32string> 标准 = 虚拟机名称();
    for (const char32_t* n : 虚拟机应有表) EXPECT_FALSE(标准.count(n)) << utf32转utf8(n);
    std::set<std::u32string> 扩展;
    {
        扩展构建 构建;
        扩展 = 虚拟机名称();
    }
    EXPECT_TRUE(std::includes(扩展.begin(), 扩展.end(), 标准.begin(), 标准.end()));
    for (const 扩展虚拟机内置行& 行 : 扩展虚拟机内置表())
        EXPECT_TRUE(std::u32string(行.名称) == U"画布_画图片" ||
                    std::any_of(std::begin(虚拟机应有表), std::end(虚拟机应有表),
                                [&](const char32_t* n) { return std::u32string(n) == 行.名称; }))
            << utf32转utf8(行.名称);
    // All twelve (211 + 12 = 223 once every family of the standard table is bound).
    for (const char32_t* n : 虚拟机应有表) EXPECT_EQ(扩展.count(n), 1u) << utf32转utf8(n);
    const size_t 新名 = std::size(虚拟机应有表);
    // 画布_画图片 is rebound where the table has it, added where its family is not bound.
    EXPECT_EQ(扩展.size(), 标准.size() + 新名 + (标准.count(U"画布_画图片") ? 0 : 1));
}
