// The analysis services one IDE owns, and the chain that binds them to an open project and
// unbinds them at close. Each step writes its line through the two log callbacks; the IDE's
// commands test the flags before they touch a service.
//
// Members are destroyed in reverse order, so they are declared with every service that runs a
// thread after the services that thread reaches: the language server goes first, then the plugin
// sandbox, the builder and the profiler, the indexer last. Destruction therefore never leaves a
// thread running over a destroyed service, whatever the flags say.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "compiler/增量构建器.h"
#include "core/SM3哈希器.h"
#include "ide/intel/LSP服务.h"
#include "ide/intel/元数据引擎.h"
#include "ide/intel/符号索引器.h"
#include "ide/intel/补全器.h"
#include "ide/intel/重构引擎.h"
#include "ide/tools/性能剖析器.h"
#include "ide/tools/插件沙箱.h"
#include "ide/tools/拓扑适配器.h"
#include "ide/tools/架构分析中心.h"
#include "ide/tools/检测器.h"
#include "ide/tools/画布引擎.h"
#include "ide/tools/组件绑定项.h"

class 分析服务组 {
public:
    using 日志函数 = std::function<void(const std::string&)>;

    // The hasher belongs to the owner and outlives the group.
    explicit 分析服务组(::SM3哈希器& 哈希器);
    ~分析服务组();
    分析服务组(const 分析服务组&) = delete;
    分析服务组& operator=(const 分析服务组&) = delete;

    void 设置时钟(时钟源* 时钟);

    // The chain: the indexer on the project, then each service in its order (a failed guard writes
    // its line and binds nothing). 绑定补全器与检测器 is also the open sequence's entry after it
    // bound the indexer itself.
    void 绑定索引器(const std::string& 工程路径);
    void 绑定补全器与检测器();
    void 绑定拓扑适配器();
    void 绑定架构分析中心();
    void 绑定重构引擎();
    void 绑定性能剖析器();
    void 绑定增量构建器();
    void 绑定LSP服务();
    void 绑定插件沙箱();

    // Nothing while the indexer is unbound; otherwise every bound service in binding order, the
    // canvas, and the indexer last (its file written).
    void 解绑全部();
    void 解绑元数据引擎();
    // The failed entries (state 3) of the open sequence's table, then their count.
    void 报告模块绑定失败(const std::vector<组件绑定项>& 记录);

    // The indexer's Merkle root when it is bound, else empty (the export fingerprints).
    std::string 索引指纹() const;

    日志函数 编译日志;
    日志函数 报错日志;

    ::SM3哈希器& SM3哈希器;
    ::符号索引器 符号索引器;
    bool 索引器已绑定 = false;
    ::补全器 补全器;
    bool 补全器已绑定 = false;
    ::检测器 检测器;
    bool 检测器已绑定 = false;
    ::画布引擎 画布引擎;
    ::拓扑适配器 拓扑适配器;
    bool 拓扑适配器已绑定 = false;
    ::架构分析中心 架构分析中心;
    bool 架构分析中心已绑定 = false;
    ::重构引擎 重构引擎;
    bool 重构引擎已绑定 = false;
    ::元数据引擎 元数据引擎;
    bool 元数据引擎已启用 = false;
    ::性能剖析器 性能剖析器;
    bool 性能剖析器已绑定 = false;
    ::增量构建器 增量构建器;
    bool 增量构建器已绑定 = false;
    ::插件沙箱 插件沙箱;
    bool 插件沙箱已绑定 = false;
    ::LSP服务 LSP服务;
    bool LSP组件已绑定 = false;

private:
    void 写编译(const std::string& 行) const;
    void 写报错(const std::string& 行) const;
};
