#include "extensions/场景文件.h"
#include <cctype>
#include <charconv>
#include <map>
#include <string_view>
#include "core/数值转换.h"
#include "core/数字格式.h"
#include "extensions/三维实体.h"

namespace {

constexpr std::string_view 场景魔数 = "ZQ场景V1";
// A record is a few hundred bytes; a longer line keeps its head, so a file that is one huge line
// costs no more memory than this.
constexpr size_t 行上限 = 1 << 20;

constexpr const char* 种类词表[] = {"立方体", "球体", "圆柱体", "粒子", "平面", "模型", "粒子板"};

bool 是空白(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Reads the next line without its line feed; false at the end of the input.
bool 读一行(std::istream& 入, std::string& 行) {
    行.clear();
    bool 有内容 = false;
    for (int c; (c = 入.get()) != std::char_traits<char>::eof();) {
        有内容 = true;
        if (c == '\n') return true;
        if (行.size() < 行上限) 行.push_back(static_cast<char>(c));
    }
    return 有内容;
}

bool 负指数(std::string_view 数字) {
    const size_t e = 数字.find_first_of("eE");
    return e != std::string_view::npos && e + 1 < 数字.size() && 数字[e + 1] == '-';
}

// Numbers of one line read the way a formatted stream reads them: leading whitespace skipped, the
// longest number at the cursor taken. A missing number leaves its target alone; a word that is not
// a number stores 0 and fails every later read of the line, which leave their targets alone.
// "inf" and "nan" are not numbers here.
class 行数读者 {
public:
    explicit 行数读者(std::string_view 行) : 行_(行) {}

    std::string_view 读词() {
        跳空白();
        const size_t 起 = 位_;
        while (位_ < 行_.size() && !是空白(行_[位_])) ++位_;
        return 行_.substr(起, 位_ - 起);
    }

    template <class 数型>
    bool 读(数型& 出) {
        if (失败_) return false;
        跳空白();
        if (位_ >= 行_.size()) {
            失败_ = true;
            return false;
        }
        const char* 起 = 行_.data() + 位_;
        const char* 尾 = 行_.data() + 行_.size();
        const char* p = 起;
        if (*p == '+' || *p == '-') ++p;
        数型 数{};
        std::from_chars_result r{p, std::errc::invalid_argument};
        if (p < 尾 && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')) {
            if (*起 == '-')
                r = std::from_chars(起, 尾, 数);
            else
                r = std::from_chars(p, 尾, 数);
        }
        // Too small to be told from zero (an exponent far below zero) reads as zero, as a stream
        // reads it; too large is no number.
        if (r.ec == std::errc::result_out_of_range && 负指数(std::string_view(起, static_cast<size_t>(r.ptr - 起)))) {
            数 = 0;
            r.ec = std::errc{};
        }
        if (r.ec != std::errc{}) {
            出 = 0;
            失败_ = true;
            return false;
        }
        出 = 数;
        位_ = static_cast<size_t>(r.ptr - 行_.data());
        return true;
    }

    // Reads the three numbers of a vector; each that is missing keeps its old value.
    void 读向量(三D向量& v) {
        读(v.x);
        读(v.y);
        读(v.z);
    }

private:
    void 跳空白() {
        while (位_ < 行_.size() && 是空白(行_[位_])) ++位_;
    }
    std::string_view 行_;
    size_t 位_ = 0;
    bool 失败_ = false;
};

void 写实数(std::string& 出, double 数) {
    出 += ' ';
    追加通用格式数字(出, 数);
}

void 写向量(std::string& 出, const 三D向量& v) {
    写实数(出, v.x);
    写实数(出, v.y);
    写实数(出, v.z);
}

void 写整数(std::string& 出, long long 数) {
    出 += ' ';
    追加整数(出, 数);
}

void 写标志(std::string& 出, bool 标志) { 出 += 标志 ? " 1" : " 0"; }

int32_t 种类词查找(std::string_view 词) {
    for (int32_t i = 0; i < 7; ++i)
        if (词 == 种类词表[i]) return i;
    return -1;
}

// One object record after its kind word: the old number and 25 numbers, all 0 from the first that
// is missing or does not parse.
三D物体V3 读物体记录(行数读者& 读者, int32_t 种类, int32_t& 旧编号) {
    double 数[25] = {};
    旧编号 = 0;
    读者.读(旧编号);
    for (double& d : 数) 读者.读(d);
    三D物体V3 物;
    物.种类 = 种类;
    物.位置 = {数[0], 数[1], 数[2]};
    物.旋转 = {数[3], 数[4], 数[5]};
    物.尺寸 = {数[6], 数[7], 数[8]};
    物.颜色 = static_cast<uint32_t>(饱和i64(数[9]));
    物.透明度 = 数[10];
    物.可见 = 数[11] != 0;
    物.速度 = {数[12], 数[13], 数[14]};
    物.加速度 = {数[15], 数[16], 数[17]};
    物.质量 = 数[18] > 0 ? 数[18] : 1;
    物.物理启用 = 数[19] != 0;
    物.受重力 = 数[20] != 0;
    物.材质 = 创建默认材质(0xC8C8C8);
    物.材质.颜色 = 物.颜色;
    物.材质.金属度 = 数[21];
    物.材质.粗糙度 = 数[22];
    物.材质.高光强度 = 数[23];
    物.材质.自发光 = 数[24];
    实体重建网格(物);
    实体重建变换(物);
    return 物;
}

}  // namespace

std::string 快照双转文本(double 数) {
    std::string 文;
    追加通用格式数字(文, 数);
    return 文;
}

const char* 物体种类词(int32_t 种类) { return 种类 >= 0 && 种类 < 7 ? 种类词表[种类] : "未知"; }

std::string 场景写成文本(const 三D场景& s) {
    std::string 出;
    出 += 场景魔数;
    出 += "\n视距";
    写实数(出, s.视距);
    出 += "\n相机位置";
    写向量(出, s.相机位置);
    出 += "\n相机角";
    写实数(出, s.相机偏航);
    写实数(出, s.相机俯仰);
    出 += "\n光源方向";
    写向量(出, s.光照方向);
    出 += "\n光源强度";
    写实数(出, s.光照强度);
    出 += "\n重力";
    写向量(出, s.重力);
    出 += '\n';
    for (const auto& [号, 物] : s.物体表) {  // ordered by number
        出 += "物体 ";
        出 += 物体种类词(物.种类);
        写整数(出, 号);
        写向量(出, 物.位置);
        写向量(出, 物.旋转);
        写向量(出, 物.尺寸);
        写整数(出, 物.颜色);
        写实数(出, 物.透明度);
        写标志(出, 物.可见);
        写向量(出, 物.速度);
        写向量(出, 物.加速度);
        写实数(出, 物.质量);
        写标志(出, 物.物理启用);
        写标志(出, 物.受重力);
        写实数(出, 物.材质.金属度);
        写实数(出, 物.材质.粗糙度);
        写实数(出, 物.材质.高光强度);
        写实数(出, 物.材质.自发光);
        出 += '\n';
    }
    for (const auto& [号, 关节] : s.关节表) {
        出 += "关节";
        写整数(出, 关节.锚物体);
        写整数(出, 关节.摆物体);
        写实数(出, 关节.长度);
        出 += '\n';
    }
    return 出;
}

int32_t 从文本加载场景(三D引擎类& 引擎, std::istream& 入) {
    std::string 行;
    if (!读一行(入, 行) || 行.compare(0, 场景魔数.size(), 场景魔数) != 0) return 0;
    const int32_t 场景号 = 引擎.创建场景(800);
    三D场景& s = *引擎.找场景(场景号);
    std::map<int32_t, int32_t> 新编号;  // old object number → new
    while (读一行(入, 行)) {
        行数读者 读者(行);
        const std::string_view 词 = 读者.读词();
        if (词 == "视距") {
            读者.读(s.视距);
        } else if (词 == "相机位置") {
            读者.读向量(s.相机位置);
        } else if (词 == "相机角") {
            读者.读(s.相机偏航);
            读者.读(s.相机俯仰);
        } else if (词 == "光源方向") {
            读者.读向量(s.光照方向);
        } else if (词 == "光源强度") {
            读者.读(s.光照强度);
        } else if (词 == "重力") {
            读者.读向量(s.重力);
        } else if (词 == "物体") {
            const int32_t 种类 = 种类词查找(读者.读词());
            if (种类 < 0) continue;
            int32_t 旧编号 = 0;
            三D物体V3 物 = 读物体记录(读者, 种类, 旧编号);
            新编号[旧编号] = 引擎.加入物体(s, std::move(物));
        } else if (词 == "关节") {
            int32_t 锚 = 0, 摆 = 0;
            double 长度 = 0;
            读者.读(锚);
            读者.读(摆);
            读者.读(长度);
            const auto 甲 = 新编号.find(锚), 乙 = 新编号.find(摆);
            if (甲 == 新编号.end() || 乙 == 新编号.end()) continue;
            const int32_t n = s.下一个关节编号++;
            s.关节表[n] = 三D铰链关节{n, 甲->second, 乙->second, 长度};
        }
    }
    return 场景号;
}
