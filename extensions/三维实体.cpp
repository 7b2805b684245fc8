/*
 * Implements 3D entity values: each value holds a scene number, an object number and a property
 * name, and every read or write finds the live object again through 取实体物体. The member hooks check
 * the value, take the 3D lock and call 三维读属性 or 三维写属性. These dispatch on the handle's property
 * name: empty means the whole object, a vector name means one component of that vector, and 材质
 * means the material. Whole-object writes check the new value and then rebuild the mesh or
 * transform that depends on the changed field. Method calls look up an interpreter function named
 * 三维实体_ plus the method name and pass the entity as its first argument.
 */
#include "extensions/三维实体.h"
#include <mutex>
#include "core/数值转换.h"
#include "interpreter/Lumo异常.h"
#include "interpreter/函数对象.h"
#include "interpreter/解释器.h"
#include "render/Mesh网格系统.h"

namespace {

[[noreturn]] void 实体错误(std::u32string 消息, int32_t 行 = 0) { throw Lumo异常(值(std::move(消息)), 行); }

const std::u32string 不是实体消息 =
    U"错误：操作对象不是三维实体,请先用 添加立方体/添加球体/添加圆柱体 等创建物体";

// Returns the handle or throws the not-an-entity error, so callers never get null.
const 三维实体句柄& 必须实体(const 值& v) {
    const 三维实体句柄* 柄 = 取实体句柄(v);
    if (!柄) 实体错误(不是实体消息);
    return *柄;
}

std::u32string 数字文本(double 数) { return 值::从数字(数).转文本(); }

bool 是向量名(const std::u32string& 名) {
    return 名 == U"位置" || 名 == U"旋转" || 名 == U"尺寸" || 名 == U"速度" || 名 == U"加速度";
}

// The vector field of the object that a vector property names (the name is one of 是向量名).
三D向量& 向量字段(三D物体V3& 物, const std::u32string& 名) {
    if (名 == U"位置") return 物.位置;
    if (名 == U"旋转") return 物.旋转;
    if (名 == U"尺寸") return 物.尺寸;
    if (名 == U"速度") return 物.速度;
    return 物.加速度;
}

// 0, 1 or 2 for the component names, -1 for any other.
int 分量下标(const std::u32string& 名) {
    if (名 == U"横" || 名 == U"X" || 名 == U"x") return 0;
    if (名 == U"纵" || 名 == U"Y" || 名 == U"y") return 1;
    if (名 == U"深" || 名 == U"Z" || 名 == U"z") return 2;
    return -1;
}

double& 分量(三D向量& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

double 夹到01(double 数) { return 数 < 0 ? 0 : 数 > 1 ? 1 : 数; }

// A vector property reads as a proxy holding a copy of the three numbers taken now. Later changes
// to the object don't show in it, but writes through it reach the object. An unknown name reads as
// a default-constructed 值, not an error.
值 读整体(const 三维实体句柄& 柄, 三D物体V3& 物, const std::u32string& 名) {
    if (是向量名(名)) return 做向量代理值(柄.场景编号, 柄.物体编号, 名, 向量字段(物, 名));
    if (名 == U"材质") {
        // A material proxy carries 0 as its number, while a whole entity carries its object
        // number.
        auto 子 = std::make_shared<三维实体句柄>(三维实体句柄{柄.场景编号, 柄.物体编号, U"材质"});
        return 值::从对象(std::move(子), 三维实体类型名, 0);
    }
    if (名 == U"颜色") return 值::从数字(物.颜色);
    if (名 == U"透明度") return 值::从数字(物.透明度);
    if (名 == U"可见") return 值::从布尔(物.可见);
    if (名 == U"质量") return 值::从数字(物.质量);
    if (名 == U"物理启用") return 值::从布尔(物.物理启用);
    if (名 == U"受重力") return 值::从布尔(物.受重力);
    if (名 == U"物体编号") return 值::从数字(柄.物体编号);
    return 值();
}

值 读材质(三D物体V3& 物, const std::u32string& 名) {
    const 材质& 材 = 物.材质;
    if (名 == U"颜色") return 值::从数字(材.颜色);
    if (名 == U"透明度") return 值::从数字(材.透明度);
    if (名 == U"金属度") return 值::从数字(材.金属度);
    if (名 == U"粗糙度") return 值::从数字(材.粗糙度);
    if (名 == U"高光强度") return 值::从数字(材.高光强度);
    if (名 == U"自发光强度") return 值::从数字(材.自发光);
    return 值();
}

void 写整体(三D物体V3& 物, const std::u32string& 名, const 值& 新) {
    三D向量 v;
    if (名 == U"位置") {
        if (!解析三维向量(新, v))
            实体错误(U"错误：给物体位置传入的不是三维向量,需要 [横,纵,深] 三个数字,例如 盒子.位置 = [0,2,0]");
        物.位置 = v;
        实体重建变换(物);
    } else if (名 == U"旋转") {
        if (!解析三维向量(新, v))
            实体错误(U"错误：给物体旋转传入的不是三维向量,需要 [横,纵,深] 三个角度数字(单位:度)");
        物.旋转 = v;
        实体重建变换(物);
    } else if (名 == U"尺寸") {
        if (!解析三维向量(新, v)) 实体错误(U"错误：给物体尺寸传入的不是三维向量,需要 [宽,高,深] 三个数字");
        物.尺寸 = v;
        // The mesh is generated from 尺寸, so a size change must regenerate it or the object keeps
        // its old dimensions.
        实体重建网格(物);
        实体重建变换(物);
    } else if (名 == U"颜色") {
        实体写入颜色(物, 新, U"物体颜色");
    } else if (名 == U"透明度") {
        if (新.类型 != 值类型枚举::数字) 实体错误(U"错误：给物体透明度赋值需要0到1之间的数字");
        // The value is clamped into [0,1], so 1.5 becomes 1 and -0.2 becomes 0. The material's
        // opacity is then kept equal to the object's.
        物.透明度 = 夹到01(新.取数字());
        物.材质.透明度 = 物.透明度;
    } else if (名 == U"可见") {
        物.可见 = 新.转布尔();
    } else if (名 == U"速度" || 名 == U"加速度") {
        if (!解析三维向量(新, v))
            实体错误(U"错误：给物体" + 名 + U"传入的不是三维向量,需要 [横,纵,深] 三个数字,例如 盒子." + 名 +
                     U" = [0,5,0]");
        (名 == U"速度" ? 物.速度 : 物.加速度) = v;
        // Writing velocity or acceleration switches physics on even if it was off.
        物.物理启用 = true;
    } else if (名 == U"质量") {
        // !(x > 0) also rejects NaN, along with zero and negative numbers.
        if (新.类型 != 值类型枚举::数字 || !(新.取数字() > 0))
            实体错误(U"错误：给物体质量赋值需要大于0的数字(单位:千克)");
        物.质量 = 新.取数字();
    } else if (名 == U"物理启用") {
        物.物理启用 = 新.转布尔();
    } else if (名 == U"受重力") {
        物.受重力 = 新.转布尔();
        // Turning gravity on also enables physics; turning it off leaves physics as it was.
        if (物.受重力) 物.物理启用 = true;
    } else {
        实体错误(U"错误：三维实体没有属性「" + 名 +
                 U"」,可用属性:位置/旋转/尺寸/颜色/透明度/可见/材质/速度/加速度/质量/物理启用/受重力");
    }
}

// 代理名 is the vector property the proxy names and 名 is the component. For example, 盒子.位置.纵 = 2 sets
// 位置.y to 2 and rebuilds the transform. The number check runs first, so a text value given to an
// unknown component reports the number error.
void 写分量(三D物体V3& 物, const std::u32string& 代理名, const std::u32string& 名, const 值& 新) {
    if (新.类型 != 值类型枚举::数字) 实体错误(U"错误：给" + 代理名 + U"的分量赋值需要数字,例如 盒子.位置.纵 = 2");
    const int i = 分量下标(名);
    if (i < 0) 实体错误(U"错误：" + 代理名 + U"没有分量「" + 名 + U"」,可用分量:横(X)/纵(Y)/深(Z)");
    分量(向量字段(物, 代理名), i) = 新.取数字();
    if (代理名 == U"尺寸") 实体重建网格(物);
    if (代理名 == U"位置" || 代理名 == U"旋转" || 代理名 == U"尺寸") 实体重建变换(物);
    if (代理名 == U"速度" || 代理名 == U"加速度") 物.物理启用 = true;
}

void 写材质(三D物体V3& 物, const std::u32string& 名, const 值& 新) {
    if (名 == U"颜色") {
        // Goes through the shared colour writer, which sets the object colour and the material
        // colour together.
        实体写入颜色(物, 新, U"材质颜色");
        return;
    }
    double* 字段 = nullptr;
    if (名 == U"透明度") 字段 = &物.材质.透明度;
    else if (名 == U"金属度") 字段 = &物.材质.金属度;
    else if (名 == U"粗糙度") 字段 = &物.材质.粗糙度;
    else if (名 == U"高光强度") 字段 = &物.材质.高光强度;
    else if (名 == U"自发光强度") 字段 = &物.材质.自发光;
    if (!字段)
        实体错误(U"错误：材质没有属性「" + 名 + U"」,可用属性:颜色/透明度/金属度/粗糙度/高光强度/自发光强度");
    if (新.类型 != 值类型枚举::数字) 实体错误(U"错误：给材质" + 名 + U"赋值需要0到1之间的数字");
    *字段 = 夹到01(新.取数字());
    if (字段 == &物.材质.透明度) 物.透明度 = *字段;
}

bool 是三数列表(const 值& v, 三D向量& 出) { return 解析三维向量(v, 出); }

}  // namespace

// A whole entity has an empty property name.
值 做实体值(int32_t 场景, int32_t 物体) {
    return 值::从对象(std::make_shared<三维实体句柄>(三维实体句柄{场景, 物体, {}}), 三维实体类型名, 物体);
}

// The list is a copy of x, y and z at creation. The handle names the property, so writes through
// the proxy address the live field.
值 做向量代理值(int32_t 场景, int32_t 物体, std::u32string 属性名, const 三D向量& 向量) {
    auto 表 = std::make_shared<值列表>();
    表->reserve(3);
    表->push_back(值::从数字(向量.x));
    表->push_back(值::从数字(向量.y));
    表->push_back(值::从数字(向量.z));
    auto 柄 = std::make_shared<三维实体句柄>(三维实体句柄{场景, 物体, std::move(属性名)});
    return 值::从对象带列表(std::move(柄), 三维实体类型名, 0, std::move(表));
}

const 三维实体句柄* 取实体句柄(const 值& v) noexcept {
    // The static_cast relies on every object value with this type name holding a 三维实体句柄.
    if (v.类型 != 值类型枚举::对象 || !v.取对象() || v.取对象类型() != 三维实体类型名) return nullptr;
    return static_cast<const 三维实体句柄*>(v.取对象().get());
}

三D物体V3& 取实体物体(const 三维实体句柄& 柄) {
    // Both lookups run on every access. A missing scene or a deleted object throws, with the
    // number in the message.
    三D场景* 场 = 三D引擎().找场景(柄.场景编号);
    if (!场) 实体错误(U"错误：三维场景不存在(场景编号 " + 数字文本(柄.场景编号) + U")");
    三D物体V3* 物 = 场->找物体(柄.物体编号);
    if (!物) 实体错误(U"错误：三维物体已删除或不存在(物体编号 " + 数字文本(柄.物体编号) + U")");
    return *物;
}

值 三维读属性(const 值& 对象, const std::u32string& 名) {
    const 三维实体句柄& 柄 = 必须实体(对象);
    三D物体V3& 物 = 取实体物体(柄);
    if (柄.属性名.empty()) return 读整体(柄, 物, 名);
    if (是向量名(柄.属性名)) {
        const int i = 分量下标(名);
        // On a vector proxy, a name that is not a component reads as a default value. For example,
        // 位置.横 reads 位置.x.
        return i < 0 ? 值() : 值::从数字(分量(向量字段(物, 柄.属性名), i));
    }
    if (柄.属性名 == U"材质") return 读材质(物, 名);
    实体错误(U"错误：未知的三维子对象「" + 柄.属性名 + U"」");
}

void 三维写属性(const 值& 对象, const std::u32string& 名, const 值& 新值) {
    const 三维实体句柄& 柄 = 必须实体(对象);
    三D物体V3& 物 = 取实体物体(柄);
    if (柄.属性名.empty()) return 写整体(物, 名, 新值);
    if (是向量名(柄.属性名)) return 写分量(物, 柄.属性名, 名, 新值);
    if (柄.属性名 == U"材质") return 写材质(物, 名, 新值);
    实体错误(U"错误：未知的三维子对象「" + 柄.属性名 + U"」");
}

// Linear search with whole-text equality, so a prefix or part of a name doesn't match.
bool 汉字颜色表(const std::u32string& 名, uint32_t& 颜色) {
    static const struct {
        const char32_t* 名;
        uint32_t 值;
    } 表[] = {
        {U"红色", 0x0000FF}, {U"橙色", 0x00A5FF}, {U"黄色", 0x00FFFF}, {U"绿色", 0x50C800},
        {U"青色", 0xFFFF00}, {U"蓝色", 0xFF6428}, {U"紫色", 0xF020A0}, {U"粉色", 0xB469FF},
        {U"白色", 0xFFFFFF}, {U"黑色", 0x141414}, {U"灰色", 0x808080}, {U"棕色", 0x13458B},
        {U"金色", 0x00D7FF}, {U"银色", 0xC0C0C0}, {U"天蓝色", 0xFFB464}, {U"草绿色", 0x3CC85A},
    };
    for (const auto& 项 : 表)
        if (名 == 项.名) {
            颜色 = 项.值;
            return true;
        }
    return false;
}

void 实体写入颜色(三D物体V3& 物, const 值& v, const std::u32string& 标签) {
    uint32_t 颜色 = 0;
    if (v.类型 == 值类型枚举::数字) {
        // Saturating: NaN gives colour 0, numbers beyond the 64-bit range their bound's low bits.
        颜色 = static_cast<uint32_t>(static_cast<uint64_t>(饱和i64(v.取数字())));
    } else if (v.类型 == 值类型枚举::文本) {
        if (!汉字颜色表(v.取文本().串(), 颜色))
            实体错误(U"错误：颜色「" + v.取文本().串() +
                     U"」不是合法颜色,可用 红色/橙色/黄色/绿色/青色/蓝色/紫色/粉色/白色/黑色/灰色/棕色/金色/银色 或颜色数值");
    } else {
        实体错误(U"错误：给" + 标签 + U"赋颜色需要文本颜色名(如\"红色\")或颜色数值");
    }
    // Object colour and material colour are always written together.
    物.颜色 = 颜色;
    物.材质.颜色 = 颜色;
}

void 实体重建变换(三D物体V3& 物) {
    // 3.14159265358979 / 180, the factor every 3D pose of the engine uses.
    constexpr double 度 = 0.017453292519943278;
    // The product is translation × rotX × rotY × rotZ, with angles turned from degrees into
    // radians. For example, 旋转.y = 90 gives about 1.5708.
    物.世界矩阵 = 矩阵相乘(矩阵相乘(矩阵相乘(矩阵平移(物.位置.x, 物.位置.y, 物.位置.z), 矩阵旋转X(物.旋转.x * 度)),
                                    矩阵旋转Y(物.旋转.y * 度)),
                           矩阵旋转Z(物.旋转.z * 度));
}

void 实体重建网格(三D物体V3& 物) {
    const double w = 物.尺寸.x, h = 物.尺寸.y, d = 物.尺寸.z;
    // Spheres and particles use only 尺寸.x. Particles get a coarse 6×4 sphere, cylinders get 16
    // sides, and any other kind keeps its mesh.
    switch (物.种类) {
        case 种类_立方体: 物.网格 = std::make_shared<网格数据>(生成立方体网格(w, h, d)); break;
        case 种类_球体: 物.网格 = std::make_shared<网格数据>(生成球体网格(w, 32, 24)); break;
        case 种类_圆柱体: 物.网格 = std::make_shared<网格数据>(生成圆柱体网格(w, h, 16)); break;
        case 种类_粒子: 物.网格 = std::make_shared<网格数据>(生成球体网格(w, 6, 4)); break;
        default: break;
    }
}

// Accepts only a list of exactly three numbers. On failure 出 is left unchanged.
bool 解析三维向量(const 值& v, 三D向量& 出) {
    const 值列表* 表 = v.取列表().get();
    if (!表 || 表->size() != 3) return false;
    for (const 值& 元 : *表)
        if (元.类型 != 值类型枚举::数字) return false;
    出 = {(*表)[0].取数字(), (*表)[1].取数字(), (*表)[2].取数字()};
    return true;
}

// Tries, in order, a three-number list, then three positional numbers, then a dictionary of
// keyword arguments.
bool 方法取向量(const 值列表& 参数, size_t 起, 三D向量& 出) {
    if (起 >= 参数.size()) return false;
    const 值& 首 = 参数[起];
    if (是三数列表(首, 出)) return true;
    if (首.类型 != 值类型枚举::字典) {
        // With 起 = 1, three numbers need at least four arguments, the entity plus three. So
        // 移动到(0,2,0) passes, and 移动到(0,2) fails.
        if (首.类型 != 值类型枚举::数字 || 起 + 2 >= 参数.size() || 参数[起 + 1].类型 != 值类型枚举::数字 ||
            参数[起 + 2].类型 != 值类型枚举::数字)
            return false;
        出 = {首.取数字(), 参数[起 + 1].取数字(), 参数[起 + 2].取数字()};
        return true;
    }
    if (!首.取字典()) return false;
    // Skips the __键名__ entry and takes the first value that is a three-number list, so 方向=[10,0,0]
    // is found whatever its key.
    for (const auto& [键, 项] : *首.取字典()) {
        if (键 == U"__键名__") continue;
        if (是三数列表(项, 出)) return true;
    }
    return false;
}

值 内置_三维实体_施加力(解释器&, 值列表& 参数) {
    if (参数.empty()) 实体错误(不是实体消息);
    三D物体V3& 物 = 取实体物体(必须实体(参数[0]));
    三D向量 v;
    if (!方法取向量(参数, 1, v)) 实体错误(U"错误：施加力需要三维向量方向,例如 盒子.施加力(方向=[10,0,0])");
    // Adds the vector directly to the position. For example, position [0,0,0] with [10,0,0]
    // becomes [10,0,0].
    物.位置.x += v.x;
    物.位置.y += v.y;
    物.位置.z += v.z;
    实体重建变换(物);
    return 值::从布尔(true);
}

值 内置_三维实体_移动到(解释器&, 值列表& 参数) {
    if (参数.empty()) 实体错误(不是实体消息);
    三D物体V3& 物 = 取实体物体(必须实体(参数[0]));
    三D向量 v;
    if (!方法取向量(参数, 1, v))
        实体错误(U"错误：移动到需要三维向量位置,例如 盒子.移动到([0,2,0]) 或 盒子.移动到(0,2,0)");
    物.位置 = v;
    实体重建变换(物);
    return 值::从布尔(true);
}

值 内置_三维实体_删除(解释器&, 值列表& 参数) {
    if (参数.empty()) 实体错误(不是实体消息);
    const 三维实体句柄& 柄 = 必须实体(参数[0]);
    三D场景* 场 = 三D引擎().找场景(柄.场景编号);
    // A missing scene answers false. A missing object still answers true, because erasing an
    // absent key does nothing.
    if (!场) return 值::从布尔(false);
    // Joints naming the object stay; the physics step skips them.
    场->物体表.erase(柄.物体编号);
    return 值::从布尔(true);
}

值 实体读成员钩子(const 值& 对象, const std::u32string& 名) {
    // Returns a default value for any other value, without taking the lock.
    if (!取实体句柄(对象)) return 值();
    // The mutex is recursive, so a thread already holding the 3D lock can re-enter here.
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    return 三维读属性(对象, 名);
}

void 实体写成员钩子(const 值& 对象, const std::u32string& 名, const 值& 新值) {
    if (!取实体句柄(对象)) return;
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    三维写属性(对象, 名, 新值);
}

void 实体写下标钩子(const 值& 对象, const 值& 下标, const 值& 新值) {
    // A non-number index is ignored without an error.
    if (!取实体句柄(对象) || 下标.类型 != 值类型枚举::数字) return;
    // Saturating: NaN and numbers beyond the 32-bit range are no component and raise the error.
    const int32_t i = 饱和i32(下标.取数字());
    if (i < 0 || i > 2) 实体错误(U"错误：三维向量下标只能是0/1/2(对应横/纵/深)");
    // Indexes 0, 1 and 2 map to the component names that 分量下标 accepts. For example, 盒子.位置[1] = 2
    // writes 位置.y.
    static const std::u32string 名[3] = {U"横", U"纵", U"深"};
    std::lock_guard<std::recursive_mutex> 守(三D互斥());
    三维写属性(对象, 名[i], 新值);
}

值 实体调方法钩子(解释器& 解, const 值& 对象, const std::u32string& 方法名, 值列表& 参数, int32_t 行) {
    if (对象.取对象类型() != 三维实体类型名) return 值();
    std::shared_ptr<函数对象> 函数 = 解.查找函数(U"三维实体_" + 方法名);
    if (!函数) 实体错误(U"错误：三维实体没有方法「" + 方法名 + U"」,可用方法:施加力/移动到/删除", 行);
    // The entity becomes argument 0, which every 三维实体 builtin reads as its receiver.
    参数.insert(参数.begin(), 对象);
    // Builtins are called directly; script-defined functions go through the interpreter.
    if (函数->是内置) return 函数->调用内置(解, 参数);
    return 解.调用函数值(函数, 参数);
}

值 新物体实体钩子(int32_t 场景, int32_t 物体) { return 做实体值(场景, 物体); }
