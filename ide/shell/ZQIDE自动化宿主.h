// ZQIDE as the host of an automation run.
#pragma once
#include "ide/automation/自动化宿主.h"
#include "ide/base/工程配置.h"

class ZQIDE;

// Final host that carries out the automation interface's operations against one IDE instance and
// one window-input object, both fixed when it is constructed.
class ZQIDE自动化宿主 final : public 自动化宿主 {
public:
    // Stores references, not copies, so the IDE and the window input it is given must outlive this
    // host.
    ZQIDE自动化宿主(ZQIDE& 界面, 窗口输入接口& 窗口) : 界面_(界面), 窗口_(窗口) {}

    void 追加编译日志(const std::string& 文本) override;
    void 追加报错日志(const std::string& 文本) override;
    void 追加运行输出(const std::string& 文本) override;
    uint32_t 毫秒计数() override;
    void 睡眠(uint32_t 毫秒) override;
    沙箱状态& 沙箱() override;
    int32_t 界面模式() override;
    bool 工程已打开() override;
    std::string 工程路径() override;
    bool 索引器已绑定() override;
    bool 构建器已绑定() override;
    bool 检测器已绑定() override;
    std::optional<工程文件摘要> 读工程文件(const std::string& 路径) override;
    void 打开工程(const std::string& 路径) override;
    void 启动全量索引() override;
    std::vector<源文件条目> 扫描工程源码() override;
    void 启动增量构建() override;
    bool 打包EXE() override;
    bool 编辑器已修改() override;
    void 编辑器载入(const std::string& 路径, const std::string& 内容) override;
    void 替换全部(const std::string& 查找, const std::string& 替换) override;
    void 插入到光标(const 宽字符串& 文本) override;
    void 自动缩进() override;
    bool 扫描工程缺陷() override;
    报告保存结果 保存缺陷报告(const std::string& 路径) override;
    std::string IDE目录() override;
    bool 安全重命名(const std::string& 旧名, const std::string& 新名) override;
    std::string 代码助手(助手功能 功能, const std::string& 文本) override;
    // Returns the window input passed to the constructor, the same object on every call, with no
    // lookup through the IDE.
    窗口输入接口& 窗口输入() override { return 窗口_; }

private:
    ZQIDE& 界面_;
    窗口输入接口& 窗口_;
    工程配置 待开配置_;  // read by 读工程文件, taken by 打开工程
};
