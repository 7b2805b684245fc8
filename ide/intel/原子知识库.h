// The atom knowledge base file (.zqatoms): reusable building blocks that the completer offers.
// Magic (16 bytes), a u32 unit count, then the units: name, signature and documentation as u32
// length and bytes, and the u32 module. The system only reads these files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct 原子单元 {
    std::string 名称;
    std::string 签名;
    std::string 文档;
    int32_t 模块 = 0;  // 0..5

    bool operator==(const 原子单元&) const = default;
};

// The first 16 bytes of "CalvostraZQ原子库V1".
inline constexpr std::string_view 原子库魔数{"CalvostraZQ\xE5\x8E\x9F\xE5\xAD", 16};
inline constexpr uint32_t 原子库最多单元 = 10000;
inline constexpr uint32_t 原子名称最长 = 1024;
inline constexpr uint32_t 原子签名最长 = 8192;
inline constexpr uint32_t 原子文档最长 = 2048;

// Where the reader takes its bytes from (a file, or memory).
class 原子库来源 {
public:
    virtual ~原子库来源() = default;
    // Copies up to 字节数 bytes to 到; fewer only at the end of the data.
    virtual size_t 读取(char* 到, size_t 字节数) = 0;
};

class 内存原子库来源 : public 原子库来源 {
public:
    explicit 内存原子库来源(std::string_view 数据) : 数据_(数据) {}
    size_t 读取(char* 到, size_t 字节数) override;

private:
    std::string_view 数据_;
    size_t 位置_ = 0;
};

enum class 原子库读取结果 {
    成功,
    魔数不匹配,  // a file shorter than the magic included
    数量异常,    // more than 10000 units
    单元异常,    // a length or module out of range, or a unit cut off by the end of the data
};

// Appends the units of the data to 单元. A malformed unit ends the read; the units before it stay.
原子库读取结果 读取原子知识库(原子库来源& 来源, std::vector<原子单元>& 单元);
