// File, folder, path, JSON and data-store builtins of the bytecode VM. They delegate to the
// library's shared operations (and, where the behaviour is the interpreter's, to its builtins);
// only what the VM does differently is written here.
#include "bytecode_vm/虚拟机内置.h"
#include "core/平台.h"
#include "core/文本转换.h"
#include "core/轻量JSON.h"
#include "interpreter/解释器.h"
#include "library/JSON内置.h"
#include "library/JSON数据存储.h"
#include "library/文件.h"
#include "library/文件对话框.h"
#include "library/目录与路径.h"

ZQ_VM_NAMESPACE_BEGIN

namespace {

template <值 (*函数)(解释器&, 值列表&)>
值 文件同解释器(虚拟机V2&, 值列表& 参数) { return 函数(虚拟机借用解释器(), 参数); }

template <值 (*函数)(值列表&)>
值 文件扩展(虚拟机V2&, 值列表& 参数) { return 函数(参数); }

值 文件假() { return 值::从布尔(false); }

// A path argument for the platform layer; false when there is none or it cannot name a file.
bool 文件路径参数(const 值列表& 参数, std::size_t 位置, std::string& 路径) {
    return 位置 < 参数.size() && 扩展_参数路径(参数[位置], 路径);
}

值 解析JSON文本(虚拟机V2&, 值列表& 参数) {
    if (参数.empty()) return 值();
    std::string 文本 = utf32转utf8(参数[0].转文本());
    if (文本.compare(0, 3, "\xEF\xBB\xBF") == 0) 文本.erase(0, 3);
    JSON值 根;
    轻量JSON解析器 解析器;
    if (!解析器.解析(文本, 根)) return 值();
    return 扩展_JSON转值(根);
}

值 生成JSON文本(虚拟机V2&, 值列表& 参数) {
    if (参数.empty()) return 值(std::u32string());
    return 值(utf8转utf32(轻量JSON生成器::生成(扩展_值转JSON(参数[0]))));
}

}  // namespace

void 注册虚拟机文件内置(虚拟机V2& 机) {
    机.注册内置函数(U"文件存在检查", 文件同解释器<内置_文件存在检查>);
    机.注册内置函数(U"文件读取", 文件扩展<扩展_文件读取>);
    机.注册内置函数(U"文件写入", 文件同解释器<内置_写入文本文件>);
    机.注册内置函数(U"文件追加", 文件扩展<扩展_文件追加>);
    机.注册内置函数(U"文件删除", [](虚拟机V2&, 值列表& 参数) {
        std::string 路径;
        return 值::从布尔(文件路径参数(参数, 0, 路径) && 平台_尝试删除文件(路径));
    });
    机.注册内置函数(U"文件复制", [](虚拟机V2&, 值列表& 参数) {
        std::string 源, 目标;
        return 值::从布尔(文件路径参数(参数, 0, 源) && 文件路径参数(参数, 1, 目标) && 平台_复制文件(源, 目标));
    });
    机.注册内置函数(U"文件重命名", [](虚拟机V2&, 值列表& 参数) {
        std::string 旧, 新;
        return 值::从布尔(文件路径参数(参数, 0, 旧) && 文件路径参数(参数, 1, 新) && 平台_改名不覆盖(旧, 新));
    });
    机.注册内置函数(U"文件大小", 文件同解释器<内置_文件大小>);
    机.注册内置函数(U"目录存在检查", 文件同解释器<内置_目录存在检查>);
    机.注册内置函数(U"目录创建", [](虚拟机V2&, 值列表& 参数) {
        std::string 路径;
        if (!文件路径参数(参数, 0, 路径)) return 文件假();
        // Something already there, file or folder, counts as success.
        return 值::从布尔(平台_创建目录(路径) || 平台_路径种类(路径) != 平台路径种类枚举::不存在);
    });
    机.注册内置函数(U"目录列表", 文件扩展<扩展_目录列表>);
    机.注册内置函数(U"获取当前目录", 文件扩展<扩展_获取当前目录>);
    机.注册内置函数(U"设置当前目录", 文件同解释器<内置_设置当前目录>);
    机.注册内置函数(U"路径拼接", 文件扩展<扩展_路径拼接>);
    机.注册内置函数(U"路径文件名", 文件同解释器<内置_路径文件名>);
    机.注册内置函数(U"路径目录", 文件同解释器<内置_路径目录>);

    机.注册内置函数(U"解析JSON", 解析JSON文本);
    机.注册内置函数(U"生成JSON", 生成JSON文本);
    机.注册内置函数(U"读取JSON文件", 文件扩展<扩展_读取JSON文件>);
    机.注册内置函数(U"写入JSON文件", 文件同解释器<内置_写入JSON文件>);
    机.注册内置函数(U"JSON查询", 文件扩展<扩展_JSON查询>);
    机.注册内置函数(U"JSON路径查询", 文件扩展<扩展_JSON路径查询>);
    机.注册内置函数(U"JSON类型", [](虚拟机V2&, 值列表& 参数) {
        const char32_t* 名 = U"空值";
        if (!参数.empty()) {
            switch (参数[0].类型) {
                case 值类型枚举::数字: 名 = U"数字"; break;
                case 值类型枚举::文本: 名 = U"文本"; break;
                case 值类型枚举::布尔: 名 = U"布尔"; break;
                case 值类型枚举::列表: 名 = U"数组"; break;
                case 值类型枚举::字典: 名 = U"对象"; break;
                default: break;
            }
        }
        return 值(名);
    });

    机.注册内置函数(U"存数据", 文件扩展<扩展_存数据>);
    机.注册内置函数(U"取数据", 文件扩展<扩展_取数据>);
    机.注册内置函数(U"删数据", 文件扩展<扩展_删数据>);
    机.注册内置函数(U"数据键列表", 文件扩展<扩展_数据键列表>);
}

void 注册虚拟机别名内置(虚拟机V2& 机) {
    机.注册内置函数(U"读取文本文件", 文件扩展<扩展_文件读取>);
    机.注册内置函数(U"写入文本文件", 文件同解释器<内置_写入文本文件>);
    机.注册内置函数(U"追加文本文件", 文件扩展<扩展_文件追加>);
    机.注册内置函数(U"文件是否存在", 文件同解释器<内置_文件存在检查>);
    机.注册内置函数(U"目录是否存在", 文件同解释器<内置_目录存在检查>);
    机.注册内置函数(U"取当前目录", 文件扩展<扩展_获取当前目录>);
    机.注册内置函数(U"JSON解析", 解析JSON文本);
    机.注册内置函数(U"JSON生成", 生成JSON文本);
    机.注册内置函数(U"读取JSON文本", 解析JSON文本);
    机.注册内置函数(U"解析JSON文本", 解析JSON文本);
    机.注册内置函数(U"JSON转文本", 生成JSON文本);
    机.注册内置函数(U"生成JSON文本", 生成JSON文本);
    机.注册内置函数(U"读取JSON", 文件扩展<扩展_读取JSON文件>);
    机.注册内置函数(U"保存JSON文件", 文件同解释器<内置_写入JSON文件>);
#ifdef _WIN32
    // The system's file dialogs exist only in the Windows build.
    机.注册内置函数(U"打开文件对话框", 文件扩展<扩展_打开文件对话框>);
    机.注册内置函数(U"保存文件对话框", 文件扩展<扩展_保存文件对话框>);
#endif
}

ZQ_VM_NAMESPACE_END
