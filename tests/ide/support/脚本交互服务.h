// The test side of 交互服务: answers from a script (boxes and dialogs in the order asked) and
// records every box (caption, text, icon). Used by the IDE's native and Windows tests.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "ide/base/交互服务.h"

struct 记录的框 {
    std::string 文本;
    std::string 标题;
    框图标枚举 图标;
    框按钮枚举 按钮;
};

class 脚本交互服务 : public 交互服务 {
public:
    std::deque<框答复枚举> 框答复;     // empty: 确定, or 否/取消 for boxes without 确定
    std::deque<std::string> 路径答复;  // dialogs in order; empty: cancelled
    std::vector<记录的框> 框;
    std::vector<std::string> 对话框;   // "open", "save", "folder", "input"
    // Answers of the input boxes in order: a text is typed and accepted, nullopt cancels; with none
    // left the field's starting value is accepted.
    std::deque<std::optional<std::string>> 输入答复;
    // Runs while a box is "open" (as a modal loop lets timers and messages through meanwhile).
    std::function<void(const 记录的框&)> 框打开时;
    // The same while a dialog or an input box is open, with its kind as 对话框 records it.
    std::function<void(const std::string&)> 对话框打开时;

    框答复枚举 消息框(const std::string& 文本, const std::string& 标题, 框图标枚举 图标, 框按钮枚举 按钮) override {
        框.push_back({文本, 标题, 图标, 按钮});
        if (框打开时) 框打开时(框.back());
        if (!框答复.empty()) {
            const 框答复枚举 答 = 框答复.front();
            框答复.pop_front();
            return 答;
        }
        return 按钮 == 框按钮枚举::确定 ? 框答复枚举::确定 : 按钮 == 框按钮枚举::是否 ? 框答复枚举::否 : 框答复枚举::取消;
    }
    std::string 选择打开文件(const std::vector<文件筛选>&, size_t) override { return 取路径("open"); }
    std::string 选择保存文件(const std::vector<文件筛选>&, const std::string&) override { return 取路径("save"); }
    std::string 选择文件夹(const std::string&) override { return 取路径("folder"); }
    bool 输入文本(const std::string& 文本, const std::string& 标题, std::string& 值) override {
        框.push_back({文本, 标题, 框图标枚举::无, 框按钮枚举::确定取消});
        对话框.push_back("input");
        if (对话框打开时) 对话框打开时("input");
        if (输入答复.empty()) return true;
        std::optional<std::string> 答 = 输入答复.front();
        输入答复.pop_front();
        if (!答) return false;
        值 = *答;
        return true;
    }

private:
    std::string 取路径(const char* 种类) {
        对话框.push_back(种类);
        if (对话框打开时) 对话框打开时(种类);
        if (路径答复.empty()) return {};
        std::string 路径 = 路径答复.front();
        路径答复.pop_front();
        return 路径;
    }
};
