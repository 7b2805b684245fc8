// The semantic checker's exception: a message and one text naming what it concerns. The analyzer
// itself collects its findings instead of throwing; callers that compile a program still catch it.
#pragma once
#include <stdexcept>
#include <string>

class 语义错误异常 : public std::runtime_error {
public:
    std::string 文本;
    语义错误异常(const std::string& 消息, std::string 内容) : std::runtime_error(消息), 文本(std::move(内容)) {}
};
