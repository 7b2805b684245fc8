// The one interface through which IDE flows reach the shell: the output appenders, the editor's
// text and selection, the status bar, the tabs and the refreshes after an edit, plus the two seams.
// `ZQIDE` implements it; flows of the libraries below the shell take it, and their tests give a
// fake. Editor texts are UTF-8 with each paragraph end as one LF, so positions (UTF-16 units, a
// paragraph end counting one) are the editor's own.
#pragma once
#include <cstdint>
#include <string>
#include "ide/base/交互服务.h"
#include "ide/base/时钟源.h"

struct 编辑选区 {
    int64_t 起点 = 0;
    int64_t 终点 = 0;
};

class IDE外壳 {
public:
    virtual ~IDE外壳() = default;

    // Output appenders: callers end their lines themselves. Only the compile log may be called
    // from another thread.
    virtual void 追加编译日志(const std::string& 文本) = 0;
    virtual void 追加运行输出(const std::string& 文本) = 0;
    virtual void 追加报错日志(const std::string& 文本) = 0;
    virtual void 追加输出(const std::string& 文本) = 0;
    virtual void 写调试日志(const std::string& 文本) = 0;
    virtual void 清空输出面板() = 0;

    virtual std::string 取编辑器文本() = 0;
    virtual void 置编辑器文本(const std::string& 文本) = 0;
    virtual 编辑选区 取编辑器选区() = 0;
    virtual void 置编辑器选区(int64_t 起点, int64_t 终点) = 0;
    // Replaces the selection (undoable when asked).
    virtual void 替换编辑器选区(const std::string& 文本, bool 可撤销) = 0;

    virtual void 刷新状态栏(const std::string& 消息) = 0;
    // A message that no longer holds: while the status bar still shows it, it gives way to the
    // caret's own text.
    virtual void 撤下状态消息(const std::string& 消息) { (void)消息; }

    virtual int32_t 新建标签页(const std::string& 标题) = 0;
    virtual void 切换标签页(int32_t 序号) = 0;
    virtual void 刷新标签栏() = 0;

    virtual void 刷新行号栏() = 0;
    virtual void 刷新语法高亮() = 0;

    virtual 交互服务& 交互() = 0;
    virtual 时钟源& 时钟() = 0;
};
