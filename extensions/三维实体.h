// 3D entity values: a value of kind 对象 named "三维实体" that refers to an object of a scene by
// number. Every access looks the object up again, so an entity whose object or scene is gone
// fails with a message instead of touching stale data. Reading a vector property gives a vector
// proxy (the entity plus the property name, reading as a copy of the three numbers), reading 材质
// a material proxy; writes through a proxy go to the object.
#pragma once
#include <cstdint>
#include <string>
#include "core/值类型.h"
#include "scene/三D引擎类.h"

class 解释器;

inline constexpr const char32_t* 三维实体类型名 = U"三维实体";

struct 三维实体句柄 {
    int32_t 场景编号 = 0;
    int32_t 物体编号 = 0;
    // Empty for a whole entity; 位置, 旋转, 尺寸, 速度 or 加速度 for a vector proxy; 材质.
    std::u32string 属性名;
};

// The whole entity (its number reads as the object number).
值 做实体值(int32_t 场景, int32_t 物体);
// A vector proxy reading as a list of the three numbers of 向量.
值 做向量代理值(int32_t 场景, int32_t 物体, std::u32string 属性名, const 三D向量& 向量);
// The handle of an entity value (whole or proxy); null for any other value.
const 三维实体句柄* 取实体句柄(const 值& v) noexcept;
// The live object of the handle; raises the script error when the scene or the object is gone.
三D物体V3& 取实体物体(const 三维实体句柄& 柄);

// Member read and member assignment on an entity value (raise the not-an-entity error for any
// other value). The caller holds the 3D family's lock.
值 三维读属性(const 值& 对象, const std::u32string& 名);
void 三维写属性(const 值& 对象, const std::u32string& 名, const 值& 新值);

// The sixteen colour names, matched on the whole text.
bool 汉字颜色表(const std::u32string& 名, uint32_t& 颜色);
// Object and material colour from a number (low 32 bits of the truncated number) or a colour name.
void 实体写入颜色(三D物体V3& 物, const 值& v, const std::u32string& 标签);
// World transform from position and rotation (degrees); mesh from the size, by kind.
void 实体重建变换(三D物体V3& 物);
void 实体重建网格(三D物体V3& 物);

// True with the numbers when the value reads as a list of exactly three numbers.
bool 解析三维向量(const 值& v, 三D向量& 出);
// The vector argument of a method from index 起: a three-number list, three numbers, or a keyword
// argument holding a three-number list.
bool 方法取向量(const 值列表& 参数, size_t 起, 三D向量& 出);

值 内置_三维实体_施加力(解释器& 解, 值列表& 参数);
值 内置_三维实体_移动到(解释器& 解, 值列表& 参数);
值 内置_三维实体_删除(解释器& 解, 值列表& 参数);

// The interpreter's hooks (core/扩展钩子.h); each takes the 3D family's lock.
值 实体读成员钩子(const 值& 对象, const std::u32string& 名);
void 实体写成员钩子(const 值& 对象, const std::u32string& 名, const 值& 新值);
void 实体写下标钩子(const 值& 对象, const 值& 下标, const 值& 新值);
值 实体调方法钩子(解释器& 解, const 值& 对象, const std::u32string& 方法名, 值列表& 参数, int32_t 行);
// The result of an add-object builtin: the entity of the new object.
值 新物体实体钩子(int32_t 场景, int32_t 物体);
