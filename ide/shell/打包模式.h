// Packed mode: a copy of ZQIDE.exe with a source appended runs that source in a console instead
// of showing the IDE. The run itself is portable; the console is the Win32 half's.
#pragma once
#include <string>

// Lexes, parses and runs the source with the interpreter's core builtins; its output goes to the
// standard output stream. The error text for the console ("" when the run succeeded): the
// message of a front-end or run-time error, or for an uncaught script exception its line and
// thrown value as the VM program reports them.
std::string 执行嵌入源码(const std::string& 源码);
