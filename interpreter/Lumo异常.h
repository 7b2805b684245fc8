// The script exception: raised by the throw statement and by builtins that refuse their
// arguments; carries the thrown value and its line. Its what() text is fixed: handlers read the
// value, never the text.
#pragma once
#include <cstdint>
#include <stdexcept>
#include "core/值类型.h"

class Lumo异常 : public std::runtime_error {
public:
    Lumo异常(值 抛出值, int32_t 行) : std::runtime_error("Lumo运行时异常"), 值对象(std::move(抛出值)), 行号(行) {}
    值 值对象;
    int32_t 行号;
};
