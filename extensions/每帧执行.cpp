#include "extensions/每帧执行.h"
#include "frontend/节点.h"

std::shared_ptr<节点基类> 做每帧执行循环(int32_t 行, std::vector<std::shared_ptr<节点基类>> 块) {
    auto 真 = std::make_shared<布尔节点>();
    真->布尔值 = true;
    auto 毫秒 = std::make_shared<数字节点>();
    毫秒->数值 = 33;
    // Called by name at run time like every call, so a script function named 睡眠 takes its place.
    auto 睡 = std::make_shared<函数调用节点>();
    睡->函数名 = U"睡眠";
    睡->参数列表.push_back(std::move(毫秒));
    睡->行号 = 行;
    auto 循环 = std::make_shared<当循环节点>();
    循环->条件 = std::move(真);
    循环->循环体 = std::move(块);
    循环->循环体.push_back(std::move(睡));
    循环->行号 = 行;
    return 循环;
}
