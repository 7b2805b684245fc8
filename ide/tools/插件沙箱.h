// The plugin sandbox and store: a per-project store folder 插件仓库 holding one package file per
// installed plugin (name.zqplugin), installation by validating and copying a package,
// uninstallation, the store scan and the configuration snapshot 构建输出/插件配置快照.zqplugin. No
// plugin code ever runs: the runtime list and the violation log stay empty.
//
// One mutex (not recursive) guards the lists, texts and counts. Package reading and the store
// folder test run before it is taken; binding releases it before its store scan.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include "core/SM3哈希器.h"
#include "ide/base/时钟源.h"
#include "ide/intel/符号索引接口.h"

struct 插件信息 {
    std::string 名称;        // the package file's stem
    std::string 版本 = "1.0.0";
    std::string 作者 = "未知";
    std::string 描述 = "插件功能说明";
    int32_t 权限级别 = 0;
    std::string 安装时间;    // local time; empty for plugins found by a store scan
    std::string 包SM3;       // of the whole package, set at installation with a hasher bound

    bool operator==(const 插件信息&) const = default;
};

struct 插件违规记录 {
    std::string 文本一;
    std::string 文本二;
    int32_t 类型 = 0;
    std::string 详情;
    std::string 处置;
    bool 已熔断 = false;
};

struct 插件运行时 {
    插件信息 信息;
    int32_t 状态 = 0;        // 5: stopped
    std::thread 线程;
};

class 插件沙箱 {
public:
    插件沙箱() = default;
    ~插件沙箱();
    插件沙箱(const 插件沙箱&) = delete;
    插件沙箱& operator=(const 插件沙箱&) = delete;

    // The clock of install and snapshot times (the system's when not set).
    void 设置时钟(时钟源* 时钟);
    void 绑定索引器(const 符号索引接口* 索引);
    void 绑定SM3哈希器(const SM3哈希器* 哈希器);
    // Binds the project and scans its store. False for an empty path. A different path than the
    // bound one first empties the installed list, so another project's plugins never linger.
    bool 绑定工程(const std::string& 工程路径, const std::string& 工程SM3);
    // Rebuilds the installed list from the store folder (unchanged when it does not exist).
    // False when unbound; walking errors raise 文件系统错误.
    bool 扫描插件仓库();
    // Validates the package and copies it into the store. False when unbound, for an invalid
    // package or a name already installed; folder and copy failures raise 文件系统错误.
    bool 安装插件(const std::string& 包路径);
    // False for an empty or unknown name; a failed delete raises 文件系统错误.
    bool 卸载插件(const std::string& 名称);
    std::vector<插件信息> 获取已安装插件() const;
    std::vector<插件违规记录> 获取违规日志() const;
    // Writes the snapshot whole, through a file beside it. False for an empty path, a text over
    // 65535 bytes (nothing written) or a failed write; a folder that cannot be made raises
    // 文件系统错误.
    bool 导出快照(const std::string& 工程路径, const std::string& 工程SM3);
    void 停止全部运行时();
    void 解绑工程();
    void 解绑();

    // ---- Rules without sandbox state (also for the fuzz target) ----
    // The plugin name of a package path: the file name cut at its first ":", without extension.
    static std::string 路径词干(std::string_view 路径);
    // The extension of the file name (from its last "." unless that is its first character).
    static std::string 路径扩展名(std::string_view 路径);
    // At least 32 bytes beginning with the package magic.
    static bool 是插件包(std::string_view 字节);
    // The snapshot's bytes; false when a text does not fit its u16 count.
    static bool 序列化快照(const std::string& 工程路径, const std::string& 工程SM3, const std::string& 时间,
                           int32_t 已安装数, int32_t 运行时数, std::string& 字节);

    static constexpr std::string_view 包魔数{"Calvostra插件包V1.0"};
    static constexpr std::string_view 快照魔数{"Calvostra插件快照V1.0"};

private:
    // Reads and validates a package; the digest when a hasher is given.
    static bool 读取插件包(const std::string& 路径, const SM3哈希器* 哈希器, 插件信息& 信息);
    std::string 仓库目录() const;
    std::string 本地时间文本() const;
    void 刷新快照插件();
    // Inside the caller's hold of the lock.
    void 停止运行时_已锁();

    mutable std::mutex 锁;
    时钟源* 时钟_ = nullptr;
    const 符号索引接口* 索引_ = nullptr;
    const SM3哈希器* 哈希器_ = nullptr;
    std::string 工程路径_;
    std::string 工程SM3_;
    bool 已绑定_ = false;
    std::vector<插件信息> 已安装_;
    std::vector<std::unique_ptr<插件运行时>> 运行时_;
    std::vector<插件违规记录> 违规_;
    std::string 快照工程路径_;
    std::string 快照工程SM3_;
    std::vector<插件信息> 快照插件_;
    std::vector<插件违规记录> 快照违规_;
    std::string 快照时间_;
    int32_t 已安装数_ = 0;
    int32_t 运行时数_ = 0;
};
