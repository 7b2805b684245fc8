// zq_dump subcommands for the IDE's analysis services: the defect detector, the architecture
// centre, the topology adapter, the canvas engine, the trusted timestamp, the profiler and the
// plugin store. The symbol index is a fixed table read from --symbols. A file-system error of a
// service prints {"错误": text} and exits 1.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include "core/JSON值.h"
#include "core/平台.h"
#include "core/数值转换.h"
#include "core/轻量JSON生成器.h"
#include "core/轻量JSON解析器.h"
#include "ide/tools/固定符号索引.h"
#include "ide/tools/工具文件.h"
#include "ide/tools/性能剖析器.h"
#include "ide/tools/拓扑适配器.h"
#include "ide/tools/插件沙箱.h"
#include "ide/tools/时间戳凭证.h"
#include "ide/tools/架构分析中心.h"
#include "ide/tools/检测器.h"
#include "ide/tools/画布引擎.h"
#include "tools/zq_dump/命令表.h"
#include "tools/zq_dump/渲染JSON.h"

namespace {

JSON值 分析_文(const std::string& s) { return JSON值::创建字符串(s); }
JSON值 分析_整(long long n) { return JSON值::创建整数(n); }
JSON值 分析_数(double d) { return JSON值::创建数字(d); }
JSON值 分析_真(bool b) { return JSON值::创建布尔(b); }

// Prints {"错误": text}; the exit code 1.
int 分析_错误(const std::string& 文本) {
    // Errors go to the same stdout as normal results, so a caller tells them apart by the 错误 key
    // and the exit code 1.
    JSON值 o = JSON值::创建对象();
    o.设字段("错误", 分析_文(文本));
    打印JSON(o);
    return 1;
}

// Runs a command body; a service's file-system error (or any other) becomes the error object.
template <class F>
int 分析_守护(F&& 体) {
    // Any std::exception thrown inside the body becomes the error object; an exception of another
    // type passes through.
    try {
        return 体();
    } catch (const std::exception& e) {
        return 分析_错误(e.what());
    }
}

bool 分析_整数(const std::string& 文本, long long 下限, long long 上限, long long& 值) {
    char* 尾 = nullptr;
    // Accepts only a whole decimal number within [下限, 上限]. 值 is written even when the check fails.
    // "42" within 0..100 passes, while "42s" and "" fail.
    值 = std::strtoll(文本.c_str(), &尾, 10);
    return !文本.empty() && *尾 == 0 && 值 >= 下限 && 值 <= 上限;
}

// The fixed symbol table of --symbols: [{"name", "module", "access"}…].
bool 分析_读符号(const std::string& 路径, std::vector<符号记录>& 记录, std::string& 错误) {
    JSON值 根;
    轻量JSON解析器 解析器;
    // The table is read through 转储_读取输入, so "-" reads it from stdin and an unreadable file exits 2
    // there.
    if (!解析器.解析(转储_读取输入(路径), 根) || 根.类型 != JSON类型枚举::数组) {
        错误 = "符号表不是JSON数组: " + 路径;
        return false;
    }
    for (const JSON值& e : 根.数组) {
        if (e.类型 != JSON类型枚举::对象) {
            错误 = "符号表的元素不是对象";
            return false;
        }
        符号记录 r;
        r.名称 = e.查字段("name").字符串值;
        r.模块 = 饱和i32(e.查字段("module").数字值);
        // Only "access" gets an explicit default, 2, when it is not a number; "name" and "module"
        // are read straight from whatever value the lookup returns.
        r.访问 = 饱和i32(e.查字段("access").类型 == JSON类型枚举::数字 ? e.查字段("access").数字值 : 2);
        记录.push_back(std::move(r));
    }
    return true;
}

// Runs a command body with the index of --symbols (null without one, so the service stays
// unbound) under 分析_守护.
template <class F>
int 分析_带索引(const std::string& 符号, F&& 体) {
    return 分析_守护([&] {
        std::vector<符号记录> 记录;
        std::string 错误;
        // A bad table ends the body with the error object before the service is built.
        if (!符号.empty() && !分析_读符号(符号, 记录, 错误)) return 分析_错误(错误);
        const 固定符号索引 索引(std::move(记录));
        // The index object is always built, but the body gets null when --symbols is absent.
        return 体(符号.empty() ? nullptr : &索引);
    });
}

JSON值 分析_缺陷(const 缺陷记录& d) {
    JSON值 o = JSON值::创建对象();
    o.设字段("file", 分析_文(d.文件));
    o.设字段("line", 分析_整(d.行));
    o.设字段("column", 分析_整(d.列));
    o.设字段("severity", 分析_整(d.严重度));
    o.设字段("category", 分析_整(d.类别));
    o.设字段("message", 分析_文(d.消息));
    o.设字段("categoryName", 分析_文(d.类别名称));
    o.设字段("advice", 分析_文(d.修复建议));
    o.设字段("extra", 分析_文(d.附加));
    o.设字段("module", 分析_整(d.模块));
    return o;
}

JSON值 分析_缺陷表(const std::vector<缺陷记录>& 表) {
    JSON值 a = JSON值::创建数组();
    for (const 缺陷记录& d : 表) a.追加元素(分析_缺陷(d));
    return a;
}

constexpr const char* 缺陷用法 = "defects DIR [--symbols S] [--file P]... [--save]";
int 命令缺陷(const std::vector<std::string>& 参数) {
    std::string 工程, 符号;
    std::vector<std::string> 文件;
    bool 保存 = false;
    for (size_t i = 0; i < 参数.size(); ++i) {
        // Flags may come in any order. The first argument that doesn't start with "--" is the
        // project; a second one, or an unknown flag, is a usage error.
        if (参数[i] == "--symbols" && i + 1 < 参数.size()) 符号 = 参数[++i];
        else if (参数[i] == "--file" && i + 1 < 参数.size()) 文件.push_back(参数[++i]);
        else if (参数[i] == "--save") 保存 = true;
        else if (工程.empty() && 参数[i].rfind("--", 0) != 0) 工程 = 参数[i];
        else return 转储_用法错误(缺陷用法);
    }
    if (工程.empty()) return 转储_用法错误(缺陷用法);
    // The project scan runs first, then each --file scan, then the optional save. "defects" is
    // read last, after every scan.
    return 分析_带索引(符号, [&](const 符号索引接口* 索引) {
        检测器 检测;
        检测.绑定索引器(索引);
        JSON值 o = JSON值::创建对象();
        o.设字段("scan", 分析_真(检测.扫描工程(工程)));
        JSON值 各文件 = JSON值::创建数组();
        for (const std::string& f : 文件) 各文件.追加元素(分析_缺陷表(检测.扫描文件(f)));
        o.设字段("files", std::move(各文件));
        // "saved" is null without --save, else the save result.
        o.设字段("saved", 保存 ? 分析_真(检测.保存报告(工程)) : JSON值());
        o.设字段("defects", 分析_缺陷表(检测.获取缺陷列表()));
        打印JSON(o);
        return 0;
    });
}

constexpr const char* 架构用法 = "arch DIR [--symbols S] [--export FP]";
int 命令架构(const std::vector<std::string>& 参数) {
    std::string 工程, 符号, 指纹;
    bool 导出 = false;
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--symbols" && i + 1 < 参数.size()) 符号 = 参数[++i];
        else if (参数[i] == "--export" && i + 1 < 参数.size()) { 指纹 = 参数[++i]; 导出 = true; }
        else if (工程.empty() && 参数[i].rfind("--", 0) != 0) 工程 = 参数[i];
        else return 转储_用法错误(架构用法);
    }
    if (工程.empty()) return 转储_用法错误(架构用法);
    // The centre is bound to the detector, and the detector to the index, before the project is
    // scanned and 执行分析 runs.
    return 分析_带索引(符号, [&](const 符号索引接口* 索引) {
        检测器 检测;
        架构分析中心 中心;
        检测.绑定索引器(索引);
        中心.绑定检测器(&检测);
        检测.扫描工程(工程);
        中心.执行分析();
        架构分析结果 r;
        中心.获取分析结果(r);
        JSON值 行 = JSON值::创建数组();
        for (const 模块评分& m : r.评分行) {
            JSON值 o = JSON值::创建对象();
            o.设字段("module", 分析_整(m.模块));
            o.设字段("fatal", 分析_整(m.致命数));
            o.设字段("architecture", 分析_整(m.架构违规数));
            o.设字段("smell", 分析_整(m.异味数));
            o.设字段("total", 分析_整(m.总数));
            o.设字段("score", 分析_整(m.评分));
            o.设字段("name", 分析_文(m.名称));
            行.追加元素(std::move(o));
        }
        JSON值 热 = JSON值::创建数组();
        for (const 热力图数据& h : r.热力行) {
            JSON值 o = JSON值::创建对象();
            o.设字段("module", 分析_整(h.模块));
            o.设字段("density", 分析_整(h.密度));
            o.设字段("red", 分析_整(h.红));
            o.设字段("green", 分析_整(h.绿));
            o.设字段("blue", 分析_整(h.蓝));
            o.设字段("label", 分析_文(h.标签));
            热.追加元素(std::move(o));
        }
        JSON值 总 = JSON值::创建对象();
        总.设字段("global", 分析_整(r.全局评分));
        总.设字段("defects", 分析_整(r.缺陷总数));
        总.设字段("fatal", 分析_整(r.致命总数));
        总.设字段("architecture", 分析_整(r.架构违规总数));
        总.设字段("smell", 分析_整(r.异味总数));
        总.设字段("time", 分析_文(r.报告时间));
        JSON值 o = JSON值::创建对象();
        o.设字段("rows", std::move(行));
        o.设字段("heat", std::move(热));
        o.设字段("totals", std::move(总));
        // The export runs only after every row, heat entry and total has been copied out, and
        // "exported" is null without --export.
        o.设字段("exported", 导出 ? 分析_真(中心.导出合规报告(工程, 指纹)) : JSON值());
        打印JSON(o);
        return 0;
    });
}

JSON值 分析_节点(const 画布节点& n) {
    JSON值 o = JSON值::创建对象();
    o.设字段("id", 分析_整(n.编号));
    o.设字段("name", 分析_文(n.名称));
    o.设字段("kind", 分析_整(n.种类));
    o.设字段("x", 分析_数(n.中心X));
    o.设字段("y", 分析_数(n.中心Y));
    o.设字段("width", 分析_数(n.宽));
    o.设字段("height", 分析_数(n.高));
    o.设字段("symbols", 分析_整(n.符号数));
    o.设字段("circle", 分析_真(n.圆形));
    o.设字段("path", 分析_文(n.源码路径));
    o.设字段("line", 分析_整(n.行号));
    o.设字段("extra", 分析_整(n.附加值));
    return o;
}

JSON值 分析_连线(const 画布连线& e) {
    JSON值 o = JSON值::创建对象();
    o.设字段("id", 分析_整(e.编号));
    o.设字段("from", 分析_整(e.起点));
    o.设字段("to", 分析_整(e.终点));
    o.设字段("kind", 分析_整(e.种类));
    o.设字段("violation", 分析_真(e.违规));
    o.设字段("weight", 分析_数(e.权重));
    o.设字段("label", 分析_文(e.标签));
    return o;
}

JSON值 分析_节点表(const 画布引擎& 画布) {
    JSON值 a = JSON值::创建数组();
    for (const 画布节点& n : 画布.节点列表()) a.追加元素(分析_节点(n));
    return a;
}

JSON值 分析_连线表(const 画布引擎& 画布) {
    JSON值 a = JSON值::创建数组();
    for (const 画布连线& e : 画布.连线列表()) a.追加元素(分析_连线(e));
    return a;
}

constexpr const char* 拓扑用法 = "topology [--symbols S] [--snapshot DIR FP]";
int 命令拓扑(const std::vector<std::string>& 参数) {
    std::string 符号, 快照目录, 快照指纹;
    bool 快照 = false;
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--symbols" && i + 1 < 参数.size()) 符号 = 参数[++i];
        else if (参数[i] == "--snapshot" && i + 2 < 参数.size()) {
            快照目录 = 参数[++i];
            快照指纹 = 参数[++i];
            快照 = true;
        } else return 转储_用法错误(拓扑用法);
    }
    return 分析_带索引(符号, [&](const 符号索引接口* 索引) {
        拓扑适配器 适配;
        画布引擎 画布;
        适配.绑定索引器(索引);
        // The result of 生成拓扑 is printed as "result" even when it is false, together with whatever
        // the canvas holds.
        const bool 结果 = 适配.生成拓扑(画布);
        // A failed snapshot save prints only the error object, so none of the topology is printed.
        if (快照 && !画布.保存快照(快照目录, 快照指纹)) return 分析_错误("图谱快照保存失败");
        const 拓扑统计 统计 = 适配.获取统计();
        JSON值 数 = JSON值::创建对象();
        数.设字段("nodes", 分析_整(统计.节点数));
        数.设字段("edges", 分析_整(统计.连线数));
        数.设字段("violations", 分析_整(统计.违规数));
        JSON值 o = JSON值::创建对象();
        o.设字段("result", 分析_真(结果));
        o.设字段("nodes", 分析_节点表(画布));
        o.设字段("edges", 分析_连线表(画布));
        o.设字段("counts", std::move(数));
        o.设字段("message", 分析_文(适配.最后消息()));
        打印JSON(o);
        return 0;
    });
}

JSON值 分析_颜色(图元颜色 c) {
    JSON值 a = JSON值::创建数组();
    for (int v : {int(c.红), int(c.绿), int(c.蓝)}) a.追加元素(分析_整(v));
    return a;
}

JSON值 分析_点(图元点 p) {
    JSON值 a = JSON值::创建数组();
    a.追加元素(分析_整(p.x));
    a.追加元素(分析_整(p.y));
    return a;
}

JSON值 分析_图元表(const 图元列表& 列表) {
    // Names are looked up by the integer value of 图元种类, so the enum order must match this list.
    static const char* const 种类名[] = {"fill", "line", "bezier", "ellipse", "roundrect", "text"};
    JSON值 a = JSON值::创建数组();
    for (const 图元& p : 列表.项) {
        JSON值 o = JSON值::创建对象();
        o.设字段("kind", 分析_文(种类名[static_cast<int>(p.种类)]));
        // A line prints two end points, a bezier prints all its points, and every other kind
        // prints its rectangle as [left, top, right, bottom].
        if (p.种类 == 图元种类::直线) {
            o.设字段("from", 分析_点(p.点[0]));
            o.设字段("to", 分析_点(p.点[1]));
        } else if (p.种类 == 图元种类::贝塞尔) {
            JSON值 点 = JSON值::创建数组();
            for (const 图元点& q : p.点) 点.追加元素(分析_点(q));
            o.设字段("points", std::move(点));
        } else {
            JSON值 r = JSON值::创建数组();
            for (int v : {p.矩形.左, p.矩形.上, p.矩形.右, p.矩形.下}) r.追加元素(分析_整(v));
            o.设字段("rect", std::move(r));
        }
        o.设字段("colour", 分析_颜色(p.颜色));
        // A fill primitive reports its own colour as the fill. Other kinds report 填充色 only when
        // 有填充 is set, and null otherwise.
        const bool 有填充 = p.种类 == 图元种类::填充 || p.有填充;
        o.设字段("fill", 有填充 ? 分析_颜色(p.种类 == 图元种类::填充 ? p.颜色 : p.填充色) : JSON值());
        o.设字段("width", 分析_整(p.线宽));
        o.设字段("dotted", 分析_真(p.虚线));
        o.设字段("text", 分析_文(p.文本));
        a.追加元素(std::move(o));
    }
    return a;
}

JSON值 分析_快照信息(const 图谱快照信息& i) {
    JSON值 o = JSON值::创建对象();
    o.设字段("project", 分析_文(i.工程路径));
    o.设字段("fingerprint", 分析_文(i.指纹));
    o.设字段("time", 分析_文(i.时间));
    o.设字段("nodes", 分析_整(i.节点数));
    o.设字段("edges", 分析_整(i.连线数));
    o.设字段("violations", 分析_整(i.违规数));
    o.设字段("offsetX", 分析_数(i.偏移X));
    o.设字段("offsetY", 分析_数(i.偏移Y));
    o.设字段("zoom", 分析_数(i.缩放));
    o.设字段("dragging", 分析_真(i.拖动中));
    o.设字段("lastX", 分析_整(i.上次X));
    o.设字段("lastY", 分析_整(i.上次Y));
    o.设字段("selected", 分析_整(i.选中节点));
    return o;
}

// The number or bool of an operation argument; 0 when it is neither.
double 分析_参数数(const JSON值& v) {
    // A bool reads as 1 or 0, and a string, object or missing value reads as 0.
    if (v.类型 == JSON类型枚举::布尔) return v.布尔值 ? 1 : 0;
    return v.类型 == JSON类型枚举::数字 ? v.数字值 : 0;
}

画布节点 分析_读节点(const JSON值& v) {
    画布节点 n;
    n.名称 = v.查字段("name").字符串值;
    n.种类 = 饱和i32(分析_参数数(v.查字段("kind")));
    n.中心X = static_cast<float>(分析_参数数(v.查字段("x")));
    n.中心Y = static_cast<float>(分析_参数数(v.查字段("y")));
    n.宽 = static_cast<float>(分析_参数数(v.查字段("width")));
    n.高 = static_cast<float>(分析_参数数(v.查字段("height")));
    n.符号数 = 饱和i32(分析_参数数(v.查字段("symbols")));
    n.圆形 = 分析_参数数(v.查字段("circle")) != 0;
    n.源码路径 = v.查字段("path").字符串值;
    n.行号 = 饱和i32(分析_参数数(v.查字段("line")));
    n.附加值 = 饱和i32(分析_参数数(v.查字段("extra")));
    return n;
}

画布连线 分析_读连线(const JSON值& v) {
    画布连线 e;
    e.起点 = 饱和i32(分析_参数数(v.查字段("from")));
    e.终点 = 饱和i32(分析_参数数(v.查字段("to")));
    e.种类 = 饱和i32(分析_参数数(v.查字段("kind")));
    e.违规 = 分析_参数数(v.查字段("violation")) != 0;
    const JSON值& 权重 = v.查字段("weight");
    // Unlike the other fields, which fall back to 0, the weight falls back to 1.0 when it is not a
    // number.
    e.权重 = 权重.类型 == JSON类型枚举::数字 ? static_cast<float>(权重.数字值) : 1.0f;
    e.标签 = v.查字段("label").字符串值;
    return e;
}

// One engine operation [NAME, args…]; its result (null for operations without one). False for
// an unknown name.
bool 分析_画布操作(画布引擎& 画布, const JSON值& 操作, JSON值& 结果) {
    // An empty operation gets the empty name, which matches no branch, so the call returns false.
    const std::string& 名 = 操作.数组.empty() ? std::string() : 操作.数组[0].字符串值;
    auto 参 = [&](size_t i) -> const JSON值& {
        // An argument past the end reads as a shared null value, so numbers come out as 0.
        static const JSON值 空;
        return i < 操作.数组.size() ? 操作.数组[i] : 空;
    };
    auto 整 = [&](size_t i) { return 饱和i32(分析_参数数(参(i))); };
    // The result starts as null; operations without a result leave it that way.
    结果 = JSON值();
    if (名 == "绑定窗口") {
        // A window is any handle but 0: no argument, a non-zero number or true. An attached engine
        // keeps its window; without one nothing is attached.
        const bool 有窗口 = 操作.数组.size() < 2 || 分析_参数数(参(1)) != 0;
        const bool 已绑定 = 画布.是否已绑定();
        if (!已绑定 && 有窗口) 画布.绑定窗口();
        // Reports true when the engine was already attached or a window was given, so ["绑定窗口", 0]
        // on an unattached engine gives false.
        结果 = 分析_真(已绑定 || 有窗口);
    } else if (名 == "解绑窗口") {
        画布.解绑窗口();
    } else if (名 == "是否已绑定") {
        结果 = 分析_真(画布.是否已绑定());
    } else if (名 == "清空") {
        画布.清空();
    } else if (名 == "添加节点") {
        结果 = 分析_整(画布.添加节点(分析_读节点(参(1))));
    } else if (名 == "添加连线") {
        结果 = 分析_整(画布.添加连线(分析_读连线(参(1))));
    } else if (名 == "查找节点") {
        画布节点 n;
        // A found node is printed as a node object; a missing one prints false.
        结果 = 画布.查找节点(整(1), n) ? 分析_节点(n) : 分析_真(false);
    } else if (名 == "节点数") {
        结果 = 分析_整(画布.节点数());
    } else if (名 == "连线数") {
        结果 = 分析_整(画布.连线数());
    } else if (名 == "绘制") {
        结果 = 分析_图元表(画布.绘制(整(1), 整(2)));
    } else if (名 == "命中测试") {
        结果 = 分析_整(画布.命中测试(static_cast<float>(分析_参数数(参(1))), static_cast<float>(分析_参数数(参(2)))));
    } else if (名 == "屏幕命中测试") {
        结果 = 分析_整(画布.屏幕命中测试(整(1), 整(2)));
    } else if (名 == "按下") {
        画布.按下(整(1), 整(2));
    } else if (名 == "拖动") {
        画布.拖动(整(1), 整(2));
    } else if (名 == "松开") {
        画布.松开();
    } else if (名 == "滚轮缩放") {
        画布.滚轮缩放(整(1), 整(2), 整(3));
    } else if (名 == "保存快照") {
        结果 = 分析_真(画布.保存快照(参(1).字符串值, 参(2).字符串值));
    } else if (名 == "获取快照信息") {
        图谱快照信息 i;
        // The snapshot info is printed as an object when 获取快照信息 succeeds and as false otherwise.
        结果 = 画布.获取快照信息(i) ? 分析_快照信息(i) : 分析_真(false);
    } else {
        return false;
    }
    return true;
}

constexpr const char* 画布用法 = "canvas OPS.json [--draw W H] [--snapshot DIR FP]";
int 命令画布(const std::vector<std::string>& 参数) {
    std::string 操作文件, 快照目录, 快照指纹;
    long long 宽 = 0, 高 = 0;
    bool 绘制 = false, 快照 = false;
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--draw" && i + 2 < 参数.size()) {
            // W and H are range-checked to int32, so the casts at the draw call keep their values;
            // a bad number is a usage error.
            if (!分析_整数(参数[i + 1], INT32_MIN, INT32_MAX, 宽) || !分析_整数(参数[i + 2], INT32_MIN, INT32_MAX, 高))
                return 转储_用法错误(画布用法);
            i += 2;
            绘制 = true;
        } else if (参数[i] == "--snapshot" && i + 2 < 参数.size()) {
            快照目录 = 参数[++i];
            快照指纹 = 参数[++i];
            快照 = true;
        } else if (操作文件.empty() && 参数[i].rfind("--", 0) != 0) {
            操作文件 = 参数[i];
        } else {
            return 转储_用法错误(画布用法);
        }
    }
    if (操作文件.empty()) return 转储_用法错误(画布用法);
    return 分析_守护([&] {
        JSON值 操作表;
        轻量JSON解析器 解析器;
        if (!解析器.解析(转储_读取输入(操作文件), 操作表) || 操作表.类型 != JSON类型枚举::数组)
            return 分析_错误("操作表不是JSON数组: " + 操作文件);
        画布引擎 画布;
        JSON值 结果表 = JSON值::创建数组();
        for (const JSON值& 操作 : 操作表.数组) {
            JSON值 结果;
            // Stops at the first operation that isn't an array or has an unknown name. Only the
            // error object is printed, with that operation written back out as JSON, and the
            // results of earlier operations are dropped.
            if (操作.类型 != JSON类型枚举::数组 || !分析_画布操作(画布, 操作, 结果))
                return 分析_错误("未知的画布操作: " + 轻量JSON生成器::生成(操作));
            结果表.追加元素(std::move(结果));
        }
        // The view is read after every operation has run, so it shows the final pan, zoom, drag
        // and selection state.
        const 画布视图& v = 画布.视图();
        JSON值 视图 = JSON值::创建数组();
        视图.追加元素(分析_数(v.偏移X));
        视图.追加元素(分析_数(v.偏移Y));
        视图.追加元素(分析_数(v.缩放));
        视图.追加元素(分析_真(v.拖动中));
        视图.追加元素(分析_整(v.上次X));
        视图.追加元素(分析_整(v.上次Y));
        视图.追加元素(分析_整(v.选中节点));
        JSON值 o = JSON值::创建对象();
        o.设字段("results", std::move(结果表));
        o.设字段("view", std::move(视图));
        // Drawing happens after all operations, so the primitives reflect the final view; without
        // --draw the field is null.
        o.设字段("primitives", 绘制 ? 分析_图元表(画布.绘制(static_cast<int32_t>(宽), static_cast<int32_t>(高))) : JSON值());
        JSON值 快照值;
        if (快照) {
            图谱快照信息 i;
            // The snapshot is false when either the save or reading back its info fails, and null
            // when --snapshot is absent.
            快照值 = 画布.保存快照(快照目录, 快照指纹) && 画布.获取快照信息(i) ? 分析_快照信息(i) : 分析_真(false);
        }
        o.设字段("snapshot", std::move(快照值));
        打印JSON(o);
        return 0;
    });
}

JSON值 分析_凭证(const 时间戳凭证& c) {
    JSON值 o = JSON值::创建对象();
    o.设字段("file", 分析_文(c.文件名));
    o.设字段("sm3", 分析_文(c.SM3));
    o.设字段("year", 分析_整(c.年));
    o.设字段("month", 分析_整(c.月));
    o.设字段("day", 分析_整(c.日));
    o.设字段("hour", 分析_整(c.时));
    o.设字段("minute", 分析_整(c.分));
    o.设字段("second", 分析_整(c.秒));
    o.设字段("zone", 分析_整(c.时区偏移));
    o.设字段("version", 分析_文(c.版本));
    o.设字段("issuer", 分析_文(c.签发机构));
    return o;
}

// A clock and zone held fixed by --at and --zone.
class 分析_固定时钟 final : public 时钟源 {
public:
    // Local and UTC time both return this one fixed value, and the millisecond count is always 0.
    日期时间 时间;
    uint32_t 毫秒计数() override { return 0; }
    日期时间 本地时间() override { return 时间; }
    日期时间 UTC时间() override { return 时间; }
};

class 分析_固定时区 final : public 时区源 {
public:
    // The fixed zone offset in minutes, returned as the standard offset.
    int32_t 分钟 = 0;
    int32_t 标准时区偏移分钟() override { return 分钟; }
};

// YYYY-MM-DDThh:mm:ss.
bool 分析_读时刻(const std::string& 文本, 日期时间& t) {
    int 年, 月, 日, 时, 分, 秒;
    char 尾;
    // The trailing %c catches extra text: with anything after the seconds, sscanf returns 7 and
    // the time is rejected. The last field of 日期时间 is set to 0.
    if (std::sscanf(文本.c_str(), "%d-%d-%dT%d:%d:%d%c", &年, &月, &日, &时, &分, &秒, &尾) != 6) return false;
    t = {年, 月, 日, 时, 分, 秒, 0};
    return true;
}

constexpr const char* 时间戳用法 = "timestamp FILE [--embed] [--cert OUT] [--at YYYY-MM-DDThh:mm:ss] [--zone MIN]";
int 命令时间戳(const std::vector<std::string>& 参数) {
    std::string 文件, 证书;
    bool 嵌入 = false, 导出 = false;
    分析_固定时钟 时钟;
    分析_固定时区 时区;
    bool 定时 = false, 定区 = false;
    for (size_t i = 0; i < 参数.size(); ++i) {
        long long 分钟 = 0;
        if (参数[i] == "--embed") 嵌入 = true;
        else if (参数[i] == "--cert" && i + 1 < 参数.size()) { 证书 = 参数[++i]; 导出 = true; }
        else if (参数[i] == "--at" && i + 1 < 参数.size() && 分析_读时刻(参数[i + 1], 时钟.时间)) { ++i; 定时 = true; }
        else if (参数[i] == "--zone" && i + 1 < 参数.size() && 分析_整数(参数[i + 1], INT32_MIN, INT32_MAX, 分钟)) {
            ++i;
            时区.分钟 = static_cast<int32_t>(分钟);
            定区 = true;
        } else if (文件.empty() && 参数[i].rfind("--", 0) != 0) 文件 = 参数[i];
        else return 转储_用法错误(时间戳用法);
    }
    if (文件.empty()) return 转储_用法错误(时间戳用法);
    return 分析_守护([&] {
        时间戳凭证服务 服务;
        // Passes null for the clock or the zone when its flag was not given.
        服务.设置时钟(定时 ? &时钟 : nullptr, 定区 ? &时区 : nullptr);
        const 时间戳凭证 生成 = 服务.生成(文件);
        JSON值 o = JSON值::创建对象();
        o.设字段("generated", 分析_凭证(生成));
        o.设字段("embedded", 嵌入 ? 分析_真(时间戳凭证服务::嵌入文件(文件, 生成)) : JSON值());
        // The credential is read back from the file after the optional embed, and --cert exports
        // this read-back credential, not the generated one.
        const 时间戳凭证 读回 = 时间戳凭证服务::从文件读取(文件);
        o.设字段("read", 分析_凭证(读回));
        o.设字段("exported", 导出 ? 分析_真(时间戳凭证服务::导出文本(证书, 读回)) : JSON值());
        打印JSON(o);
        return 0;
    });
}

constexpr const char* 剖析用法 = "profile RATE MS [--seconds S] [--export DIR FP]";
int 命令剖析(const std::vector<std::string>& 参数) {
    std::vector<std::string> 位置;
    long long 秒数 = 10;
    std::string 导出目录, 导出指纹;
    bool 导出 = false;
    for (size_t i = 0; i < 参数.size(); ++i) {
        if (参数[i] == "--seconds" && i + 1 < 参数.size()) {
            // Seconds are range-checked to 0..UINT32_MAX, so the cast to uint32_t keeps the value.
            if (!分析_整数(参数[++i], 0, UINT32_MAX, 秒数)) return 转储_用法错误(剖析用法);
        } else if (参数[i] == "--export" && i + 2 < 参数.size()) {
            导出目录 = 参数[++i];
            导出指纹 = 参数[++i];
            导出 = true;
        } else {
            // Everything else counts as positional, unknown flags included, so anything besides
            // RATE and MS fails the count check below.
            位置.push_back(参数[i]);
        }
    }
    long long 频率 = 0, 毫秒 = 0;
    // MS is limited to 0..3600000 milliseconds of sampling time.
    if (位置.size() != 2 || !分析_整数(位置[0], 0, UINT32_MAX, 频率) || !分析_整数(位置[1], 0, 3600000, 毫秒))
        return 转储_用法错误(剖析用法);
    return 分析_守护([&] {
        性能剖析器 剖析;
        const bool 启动 = 剖析.启动(0, static_cast<uint32_t>(秒数), static_cast<uint32_t>(频率));
        // Sleeps for MS only when the start succeeded. Stop and aggregation run either way, and
        // both happen before the report is read.
        if (启动) std::this_thread::sleep_for(std::chrono::milliseconds(毫秒));
        剖析.停止();
        剖析.聚合分析();
        性能报告 r;
        剖析.获取报告(r);
        JSON值 行 = JSON值::创建数组();
        for (const 模块性能汇总& m : r.模块行) {
            JSON值 o = JSON值::创建对象();
            o.设字段("module", 分析_整(m.模块));
            o.设字段("cpu", 分析_数(m.CPU));
            o.设字段("peak", 分析_整(m.峰值内存));
            o.设字段("leak", 分析_整(m.泄漏字节));
            o.设字段("samples", 分析_整(m.采样数));
            o.设字段("red", 分析_整(m.红));
            o.设字段("green", 分析_整(m.绿));
            o.设字段("blue", 分析_整(m.蓝));
            o.设字段("label", 分析_文(m.标签));
            行.追加元素(std::move(o));
        }
        JSON值 树 = JSON值::创建数组();
        for (const 调用树节点& n : r.调用树) {
            JSON值 o = JSON值::创建对象();
            o.设字段("name", 分析_文(n.名称));
            o.设字段("module", 分析_整(n.模块));
            o.设字段("share", 分析_数(n.占比));
            o.设字段("depth", 分析_整(n.深度));
            o.设字段("hits", 分析_整(n.命中));
            o.设字段("cpu", 分析_数(n.CPU时间));
            JSON值 子 = JSON值::创建数组();
            for (int32_t c : n.子节点) 子.追加元素(分析_整(c));
            o.设字段("children", std::move(子));
            o.设字段("parent", 分析_整(n.父节点));
            树.追加元素(std::move(o));
        }
        JSON值 o = JSON值::创建对象();
        o.设字段("started", 分析_真(启动));
        o.设字段("samples", 分析_整(剖析.采样数()));
        o.设字段("rows", std::move(行));
        o.设字段("tree", std::move(树));
        o.设字段("exported", 导出 ? 分析_真(剖析.导出报告(导出目录, 导出指纹)) : JSON值());
        打印JSON(o);
        return 0;
    });
}

JSON值 分析_插件表(const std::vector<插件信息>& 表) {
    JSON值 a = JSON值::创建数组();
    for (const 插件信息& p : 表) {
        JSON值 o = JSON值::创建对象();
        o.设字段("name", 分析_文(p.名称));
        o.设字段("version", 分析_文(p.版本));
        o.设字段("author", 分析_文(p.作者));
        o.设字段("description", 分析_文(p.描述));
        o.设字段("permission", 分析_整(p.权限级别));
        o.设字段("time", 分析_文(p.安装时间));
        o.设字段("sm3", 分析_文(p.包SM3));
        a.追加元素(std::move(o));
    }
    return a;
}

constexpr const char* 插件用法 = "plugins DIR (install PATH | uninstall NAME | scan | snapshot | bind DIR [SM3])...";
int 命令插件(const std::vector<std::string>& 参数) {
    if (参数.empty()) return 转储_用法错误(插件用法);
    auto 是操作 = [](const std::string& s) {
        return s == "install" || s == "uninstall" || s == "scan" || s == "snapshot" || s == "bind";
    };
    // Checked whole before anything runs.
    for (size_t i = 1; i < 参数.size(); ++i) {
        const std::string& 操作 = 参数[i];
        if (操作 == "install" || 操作 == "uninstall") {
            // install and uninstall take one argument. bind takes a directory, plus an SM3 when
            // the next word is not an operation name.
            if (++i >= 参数.size()) return 转储_用法错误(插件用法);
        } else if (操作 == "bind") {
            if (++i >= 参数.size()) return 转储_用法错误(插件用法);
            // "bind D scan" leaves scan as an operation, while "bind D X scan" takes X as the SM3.
            if (i + 1 < 参数.size() && !是操作(参数[i + 1])) ++i;
        } else if (操作 != "scan" && 操作 != "snapshot") {
            return 转储_用法错误(插件用法);
        }
    }
    return 分析_守护([&] {
        SM3哈希器 哈希器;
        插件沙箱 沙箱;
        沙箱.绑定SM3哈希器(&哈希器);
        std::string 工程 = 参数[0], 工程SM3;
        // The DIR project is bound first with an empty SM3, before any step runs.
        沙箱.绑定工程(工程, 工程SM3);
        JSON值 步骤 = JSON值::创建数组();
        for (size_t i = 1; i < 参数.size(); ++i) {
            const std::string 操作 = 参数[i];
            bool 结果 = false;
            // The indices advance exactly as in the check loop, so each 参数[++i] here is known to
            // exist.
            if (操作 == "install") 结果 = 沙箱.安装插件(参数[++i]);
            else if (操作 == "uninstall") 结果 = 沙箱.卸载插件(参数[++i]);
            else if (操作 == "scan") 结果 = 沙箱.扫描插件仓库();
            else if (操作 == "snapshot") 结果 = 沙箱.导出快照(工程, 工程SM3);
            else {
                工程 = 参数[++i];
                工程SM3.clear();
                if (i + 1 < 参数.size() && !是操作(参数[i + 1])) 工程SM3 = 参数[++i];
                结果 = 沙箱.绑定工程(工程, 工程SM3);
            }
            JSON值 o = JSON值::创建对象();
            o.设字段("op", 分析_文(操作));
            o.设字段("result", 分析_真(结果));
            // Each step records the installed-plugin list as it stands right after that operation.
            o.设字段("plugins", 分析_插件表(沙箱.获取已安装插件()));
            步骤.追加元素(std::move(o));
        }
        JSON值 o = JSON值::创建对象();
        o.设字段("steps", std::move(步骤));
        打印JSON(o);
        return 0;
    });
}

}  // namespace

// Each object pairs a command name with its handler and usage line in the table that main
// searches.
转储命令登记 登记缺陷("defects", 命令缺陷, 缺陷用法);
转储命令登记 登记架构("arch", 命令架构, 架构用法);
转储命令登记 登记拓扑("topology", 命令拓扑, 拓扑用法);
转储命令登记 登记画布("canvas", 命令画布, 画布用法);
转储命令登记 登记时间戳("timestamp", 命令时间戳, 时间戳用法);
转储命令登记 登记剖析("profile", 命令剖析, 剖析用法);
转储命令登记 登记插件("plugins", 命令插件, 插件用法);
