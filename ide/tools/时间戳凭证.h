// The trusted-timestamp credential: a file's SM3 digest bound to the UTC time it was taken,
// appended to the file as a binary trailer (the record, its length as a u64 and the timestamp
// magic), read back from it, and written beside it as a text certificate. The IDE's delivery
// step uses it on the packed program; the packed-program reader steps back over the trailer.
//
// No state and no lock: the IDE holds one service object (with its hasher, clock and zone) and
// calls it on the UI thread.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "ide/base/时区源.h"
#include "ide/base/时钟源.h"

struct 时间戳凭证 {
    std::string 文件名;   // the path's last part after "\" or "/"
    std::string SM3;      // 64 lowercase hex digits; empty: no credential
    int32_t 年 = 0, 月 = 0, 日 = 0, 时 = 0, 分 = 0, 秒 = 0;  // UTC
    int32_t 时区偏移 = 0;  // minutes the machine's standard time is ahead of UTC
    std::string 版本;
    std::string 签发机构;

    bool 为空() const { return SM3.empty(); }
    bool operator==(const 时间戳凭证&) const = default;
};

class 时间戳凭证服务 {
public:
    // The system's clock and zone until set.
    void 设置时钟(时钟源* 时钟, 时区源* 时区) {
        时钟_ = 时钟;
        时区_ = 时区;
    }

    // A credential for the file as it is now; empty when it cannot be read or holds no bytes.
    时间戳凭证 生成(const std::string& 路径) const;
    // Appends the trailer. False, the file untouched, when it cannot be read, is empty or the
    // new content cannot be written (it is written beside the file and renamed over it).
    static bool 嵌入文件(const std::string& 路径, const 时间戳凭证& 凭证);
    // The credential of the file's last trailer; empty when there is none.
    static 时间戳凭证 从文件读取(const std::string& 路径);
    // The text certificate (LF lines), written whole; false when it cannot be.
    static bool 导出文本(const std::string& 路径, const 时间戳凭证& 凭证);

    // ---- Formats ----
    static std::string 序列化记录(const 时间戳凭证& 凭证);
    // The record's fields as its reader finds them (bounded reads; a short record is empty).
    static 时间戳凭证 解析记录(std::string_view 记录);
    // The credential of the trailer at the end of a file's bytes.
    static 时间戳凭证 读取尾部(std::string_view 文件);
    static std::string 证书文本(const 时间戳凭证& 凭证);
    static std::string 文件名部分(std::string_view 路径);

    static constexpr std::string_view 版本文本 = "ZQ时间戳V1.0";
    static constexpr std::string_view 签发机构文本 = "Lumo工具链";

private:
    时钟源* 时钟_ = nullptr;
    时区源* 时区_ = nullptr;
};
