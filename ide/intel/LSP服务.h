// Stand-in of the language server: never running; bindings store their objects.
#pragma once

class 符号索引器;
class 补全器;
class 检测器;

class LSP服务 {
public:
    bool 是否运行() const { return false; }
    void 绑定索引器(符号索引器* 索引器) { 索引器_ = 索引器; }
    void 绑定补全器(补全器* 补全) { 补全器_ = 补全; }
    void 绑定检测器(检测器* 检测) { 检测器_ = 检测; }

private:
    符号索引器* 索引器_ = nullptr;
    补全器* 补全器_ = nullptr;
    检测器* 检测器_ = nullptr;
};
