/*
 * Builds the packed program in memory. 添加源码 and 添加虚拟机 collect entries in 条目_; 序列化资源段 lays them out
 * as the block with little-endian numbers; 打包到EXE takes out the VM image, serializes the remaining
 * entries, appends the offset and magic, writes the file and checks it by reading it back. 打包到EXE
 * removes the VM entries before it writes anything, so any later call finds no VM and fails.
 */
#include "packer/资源打包器.h"
#include <cstdio>
#include "core/平台.h"
#include "core/资源段格式.h"

namespace {

// Lowest byte first: 0x01020304 is pushed as 04 03 02 01.
void 写u32(std::vector<uint8_t>& 出, uint32_t v) {
    for (int i = 0; i < 4; ++i) 出.push_back(uint8_t(v >> (8 * i)));
}

// The same little-endian order over eight bytes, used for the block offset in the trailer.
void 写u64(std::vector<uint8_t>& 出, uint64_t v) {
    for (int i = 0; i < 8; ++i) 出.push_back(uint8_t(v >> (8 * i)));
}

void 输出行(FILE* 流, const std::string& 行) {
    std::fwrite(行.data(), 1, 行.size(), 流);
    std::fputc('\n', 流);
    std::fflush(流);
}

}  // namespace

// An empty file and a failed read both give an empty vector, and 添加虚拟机 adds nothing in either
// case.
std::vector<uint8_t> 读取二进制文件(const std::string& utf8路径) {
    std::string 内容;
    if (!平台_读取文件(utf8路径, 内容)) return {};
    return std::vector<uint8_t>(内容.begin(), 内容.end());
}

void 资源打包器::添加源码(const std::string& 源码, const std::string& 名称) {
    条目_.push_back({名称, std::vector<uint8_t>(源码.begin(), 源码.end()), int32_t(资源类型_源码)});
}

void 资源打包器::添加虚拟机(const std::string& utf8路径) {
    std::vector<uint8_t> 映像 = 读取二进制文件(utf8路径);
    if (映像.empty()) return;
    条目_.push_back({"ZQ虚拟机.exe", std::move(映像), int32_t(资源类型_虚拟机)});
}

std::vector<uint8_t> 资源打包器::序列化资源段() const {
    // The block opens with the same 16 magic bytes that close the file.
    std::vector<uint8_t> 出(资源段魔数, 资源段魔数 + 16);
    写u32(出, uint32_t(条目_.size()));
    for (const 资源项& 项 : 条目_) {
        写u32(出, uint32_t(项.类型));
        写u32(出, uint32_t(项.名称.size()));
        出.insert(出.end(), 项.名称.begin(), 项.名称.end());
        写u32(出, uint32_t(项.数据.size()));
        // Names are written as they are; only the data bytes are XORed, and XORing again with the
        // same constant gives back the original bytes.
        for (uint8_t b : 项.数据) 出.push_back(b ^ 资源段扰码常量);
    }
    return 出;
}

bool 资源打包器::打包到EXE(const std::string& utf8输出路径, std::string* 结果行) {
    // With nothing added at all, this fails without printing a message.
    if (条目_.empty()) return false;
    const 资源项* 虚拟机 = nullptr;
    // Only the first VM entry is used as the image.
    for (const 资源项& 项 : 条目_)
        if (项.类型 == int32_t(资源类型_虚拟机)) {
            虚拟机 = &项;
            break;
        }
    if (!虚拟机 || 虚拟机->数据.empty()) {
        输出行(stderr, "错误: 未添加虚拟机二进制");
        return false;
    }
    // Copied before 条目_ is reassigned, because 虚拟机 points into 条目_ and no longer points to a valid
    // entry after the move.
    std::vector<uint8_t> 映像 = 虚拟机->数据;
    std::vector<资源项> 其余;
    // The remaining entries keep the order they were added in, so the main source stays ahead of
    // the modules.
    for (资源项& 项 : 条目_)
        if (项.类型 != int32_t(资源类型_虚拟机)) 其余.push_back(std::move(项));
    条目_ = std::move(其余);

    const std::vector<uint8_t> 资源段 = 序列化资源段();
    // The block starts right after the image. For example, a 300000-byte image puts the block at
    // offset 300000, and the last 24 bytes are that u64 followed by the magic.
    const uint64_t 偏移 = 映像.size();
    std::vector<uint8_t> 输出;
    输出.reserve(映像.size() + 资源段.size() + 资源段尾部长度);
    输出.insert(输出.end(), 映像.begin(), 映像.end());
    输出.insert(输出.end(), 资源段.begin(), 资源段.end());
    写u64(输出, 偏移);
    输出.insert(输出.end(), 资源段魔数, 资源段魔数 + 16);

    const std::string_view 字节(reinterpret_cast<const char*>(输出.data()), 输出.size());
    if (平台_分步替换文件(utf8输出路径, 字节) != 平台替换结果枚举::成功) return false;
    // What a reader will get: a program read back other than written is no package.
    std::string 读回;
    if (!平台_读取文件(utf8输出路径, 读回) || 读回 != 字节) {
        输出行(stderr, "错误: 打包结果读回不一致: " + utf8输出路径);
        平台_尝试删除文件(utf8输出路径);
        return false;
    }
    const std::string 报告 = "打包成功: " + utf8输出路径 + "\nEXE大小: " + std::to_string(输出.size()) + " 字节\n资源段偏移: " +
                             std::to_string(偏移) + "\n资源段大小: " + std::to_string(资源段.size()) + " 字节\n";
    // The report is appended to 结果行, so earlier text in it is kept.
    if (结果行) {
        *结果行 += 报告;
    } else {
        std::fwrite(报告.data(), 1, 报告.size(), stdout);
        std::fflush(stdout);
    }
    return true;
}
