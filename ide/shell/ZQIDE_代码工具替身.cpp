// Stand-ins of the code-intelligence commands and the rule-based assistant until the editor-text
// tools land: the commands do nothing and the assistant answers with an empty text.
#include "ide/shell/ZQIDE.h"

void ZQIDE::代码格式化() {}
void ZQIDE::零英文校验() {}
void ZQIDE::规范评分() {}
void ZQIDE::冗余清理() {}
void ZQIDE::五行标注() {}
void ZQIDE::架构分层检测() {}
void ZQIDE::AST可视化导出() {}
void ZQIDE::报错批量汇总() {}
void ZQIDE::张量维度校验() {}
void ZQIDE::模型权重预处理() {}
void ZQIDE::AI推理流水测试() {}
void ZQIDE::AI算力耗时报表() {}
std::string ZQIDE::AI代码生成(const std::string&) { return {}; }
std::string ZQIDE::AI代码纠错(const std::string&) { return {}; }
std::string ZQIDE::AI代码重构(const std::string&) { return {}; }
std::string ZQIDE::AI代码解释(const std::string&) { return {}; }
