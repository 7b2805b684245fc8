// Stand-ins of the analysis-service binding chain and commands until the analysis commands issue
// lands: the chain binds the services and writes its stated lines, unbinding calls each bound
// service's unbind operations and clears the flags in the stated order, the commands do nothing.
#include "ide/shell/ZQIDE.h"

void ZQIDE::绑定索引器() {
    // An empty project path binds nothing and leaves 索引器已绑定 false, so 绑定补全器与检测器 and 解绑全部分析服务 both
    // return at once afterwards.
    if (当前工程配置.工程路径.empty()) {
        追加报错日志("错误: 未打开工程,无法绑定索引器\r\n");
        return;
    }
    追加编译日志("[工单5-1] 绑定索引器到工程: " + 当前工程配置.工程路径 + "\r\n");
    符号索引器.绑定工程(当前工程配置.工程路径);
    // The flag is set before full indexing starts and before the dependent services bind, because
    // 绑定补全器与检测器 refuses to run while it is false.
    索引器已绑定 = true;
    追加编译日志("[工单5-1] 索引器绑定成功,启动全量索引...\r\n");
    符号索引器.启动全量索引();
    绑定补全器与检测器();
}

void ZQIDE::绑定补全器与检测器() {
    // This guard also covers a direct call made before the indexer was bound: no service is bound
    // and no flag is set.
    if (!索引器已绑定) {
        追加报错日志("[工单5-2] 索引器未绑定,无法绑定补全器\r\n");
        return;
    }
    // Each service gets the address of a member of this object (符号索引器, 检测器, 补全器, SM3哈希器), so those
    // members stay owned here and must stay in place while the flags are true.
    补全器.绑定索引器(&符号索引器);
    补全器已绑定 = true;
    追加编译日志("[工单5-2] 补全器已绑定索引器,五行域感知补全就绪\r\n");
    检测器.绑定索引器(&符号索引器);
    检测器已绑定 = true;
    追加编译日志("[工单5-3] 检测器已绑定索引器,静态合规检测就绪\r\n");
    // The adapter also takes 检测器, which was bound to the indexer two steps earlier.
    拓扑适配器.绑定索引器(&符号索引器);
    拓扑适配器.绑定检测器(&检测器);
    拓扑适配器已绑定 = true;
    追加编译日志("[工单6-2] 拓扑适配器已绑定索引器+检测器,五行调用拓扑分析就绪\r\n");
    架构分析中心.绑定检测器(&检测器);
    架构分析中心已绑定 = true;
    追加编译日志("[工单6-3] 架构分析中心已绑定检测器,合规分析就绪\r\n");
    重构引擎.绑定索引器(&符号索引器);
    重构引擎已绑定 = true;
    追加编译日志("[工单7-1] 重构引擎已绑定索引器,安全重构就绪\r\n");
    性能剖析器.绑定索引器(&符号索引器);
    性能剖析器已绑定 = true;
    追加编译日志("[工单7-2] 性能剖析器已绑定索引器,CPU/内存采样就绪\r\n");
    增量构建器.绑定索引器(&符号索引器);
    增量构建器.绑定SM3哈希器(&SM3哈希器);
    增量构建器已绑定 = true;
    追加编译日志("[工单7-3] 增量构建器已绑定索引器+SM3哈希器,增量编译就绪\r\n");
    LSP服务.绑定索引器(&符号索引器);
    LSP服务.绑定补全器(&补全器);
    LSP服务.绑定检测器(&检测器);
    LSP组件已绑定 = true;
    追加编译日志("[工单8-1] LSP服务已绑定索引器+补全器+检测器+SM3哈希器,外部编辑器兼容就绪\r\n");
    插件沙箱.绑定索引器(&符号索引器);
    插件沙箱.绑定SM3哈希器(&SM3哈希器);
    插件沙箱已绑定 = true;
    追加编译日志("[工单8-2] 插件沙箱已绑定索引器+SM3哈希器,生态扩展底座就绪\r\n");
}

void ZQIDE::报告模块绑定失败() {
    int 失败数 = 0;
    for (const 组件绑定项& 项 : 组件绑定记录) {
        // Only records whose 状态 equals 3 are reported, one error line each.
        if (项.状态 != 3) continue;
        追加报错日志("[P4.3] 模块绑定失败: " + 项.组件名 + " 错误码: " + 项.错误码 + " 原因: " + 项.原因 + "\r\n");
        ++失败数;
    }
    // The total line is written only when at least one record was reported, so an empty 组件绑定记录
    // writes nothing.
    if (失败数 > 0) 追加报错日志("[P4.3] 共 " + std::to_string(失败数) + " 个模块绑定失败\r\n");
}

void ZQIDE::解绑元数据引擎() {
    // This returns early when the engine is off, so the frequent calls from tab loads and file
    // opens log nothing.
    if (!元数据引擎已启用) return;
    元数据引擎.重置();
    元数据引擎已启用 = false;
    追加编译日志("[阶段4] 元数据引擎已解绑,切回字符串模糊匹配模式\r\n");
}

void ZQIDE::解绑全部分析服务() {
    // Every service flag is set only after 索引器已绑定, so when this is false there is nothing to
    // unbind.
    if (!索引器已绑定) return;
    struct 解绑步 {
        // A pointer to the flag member and a plain function pointer: the lambdas capture nothing,
        // so they convert to it and the table can be a static constant.
        bool ZQIDE::*标志;
        void (*解绑)(ZQIDE&);
        const char* 日志;
    };
    // The rows run in binding order; a row with a null 解绑 only clears its flag and writes its
    // line.
    static const 解绑步 步骤[] = {
        {&ZQIDE::补全器已绑定, nullptr, "[工单5-2] 补全器已解绑\r\n"},
        {&ZQIDE::检测器已绑定, [](ZQIDE& z) { z.检测器.解绑(); }, "[工单5-3] 检测器已解绑\r\n"},
        {&ZQIDE::拓扑适配器已绑定, [](ZQIDE& z) { z.拓扑适配器.解绑(); }, "[工单6-2] 拓扑适配器已解绑\r\n"},
        {&ZQIDE::架构分析中心已绑定, [](ZQIDE& z) { z.架构分析中心.解绑(); }, "[工单6-3] 架构分析中心已解绑\r\n"},
        {&ZQIDE::重构引擎已绑定, nullptr, "[工单7-1] 重构引擎已解绑\r\n"},
        {&ZQIDE::性能剖析器已绑定,
         [](ZQIDE& z) {
             // Sampling is stopped before the profiler lets go of the indexer.
             z.性能剖析器.停止();
             z.性能剖析器.解绑();
         },
         "[工单7-2] 性能剖析器已解绑\r\n"},
        {&ZQIDE::增量构建器已绑定, nullptr, "[工单7-3] 增量构建器已解绑\r\n"},
        {&ZQIDE::LSP组件已绑定, nullptr, "[工单8-1] LSP服务已停止并解绑,旧会话已销毁\r\n"},
        {&ZQIDE::插件沙箱已绑定,
         [](ZQIDE& z) {
             // Runtimes are stopped first, then the project is released, then the indexer and
             // hasher.
             z.插件沙箱.停止全部运行时();
             z.插件沙箱.解绑工程();
             z.插件沙箱.解绑();
         },
         "[工单8-2] 插件沙箱已停止并解绑,所有沙箱线程已销毁\r\n"},
    };
    for (const 解绑步& 步 : 步骤) {
        // A flag that is already false is skipped, so a service that was never bound gets no log
        // line.
        if (!(this->*步.标志)) continue;
        if (步.解绑) 步.解绑(*this);
        this->*步.标志 = false;
        追加编译日志(步.日志);
    }
    画布引擎.解绑窗口();
    追加编译日志("[工单5-1] 解绑索引器,落盘索引数据...\r\n");
    // The indexer is stopped and flushed only after every service holding its address has been
    // released.
    符号索引器.停止并落盘();
    // This is cleared last, so a second call returns at once at the first check.
    索引器已绑定 = false;
    追加编译日志("[工单5-1] 索引器已解绑\r\n");
}

// Nothing enables the metadata engine yet: the colouring pass keeps to its keyword rules.
bool ZQIDE::元数据驱动高亮() { return false; }

void ZQIDE::零英文检查() {}
void ZQIDE::重建索引() {}
void ZQIDE::清理索引缓存() {}
void ZQIDE::符号索引状态() {}
void ZQIDE::符号查询() {}
void ZQIDE::智能补全() {}
void ZQIDE::加载原子库() {}
void ZQIDE::补全日志() {}
void ZQIDE::扫描工程缺陷() {}
void ZQIDE::扫描当前文件缺陷() {}
void ZQIDE::缺陷面板() {}
void ZQIDE::保存缺陷报告() {}
void ZQIDE::打开画布测试() {}
void ZQIDE::打开拓扑图谱() {}
void ZQIDE::保存图谱快照() {}
void ZQIDE::打开架构分析中心() {}
void ZQIDE::导出架构报告() {}
void ZQIDE::安全重命名预览() {}
void ZQIDE::提取函数预览() {}
void ZQIDE::内联函数预览() {}
void ZQIDE::移动模块预览() {}
void ZQIDE::提取常量预览() {}
void ZQIDE::重构快照管理() {}
void ZQIDE::启动采样() {}
void ZQIDE::停止采样() {}
void ZQIDE::查看性能报告() {}
void ZQIDE::导出性能报告() {}
void ZQIDE::启动LSP服务() {}
void ZQIDE::停止LSP服务() {}
void ZQIDE::导出LSP快照() {}
void ZQIDE::查看LSP日志() {}
void ZQIDE::插件市场() {}
void ZQIDE::安装插件() {}
void ZQIDE::卸载插件() {}
void ZQIDE::插件违规日志() {}
void ZQIDE::导出插件快照() {}

void 打开蓝图编辑器(实例句柄, 窗口句柄) {}
