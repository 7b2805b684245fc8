// Packed mode: a copy of ZQIDE.exe with a source appended runs that source in a console instead
// of showing the IDE. The run itself is portable; the console is the Win32 half's.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class 解释器;

// The builtin families a packed program gets besides the interpreter's core; ZQIDE.exe passes the
// VM program's, so a packed program runs as ZQ虚拟机 runs its source.
using 打包运行时注册函数 = void (*)(解释器& 解);

// Lexes, parses and links the source, then runs it; its output goes to the standard output stream.
// 源码条目 are the packed program's source entries by name (the program's own and its modules'):
// imports are found among them first, then on the disk as the VM program finds them. The error text
// for the console ("" when the run succeeded): the message of a front-end, link or run-time error,
// or for an uncaught script exception its line and thrown value as the VM program reports them.
std::string 执行嵌入源码(const std::string& 源码, const std::map<std::string, std::string>& 源码条目 = {},
                         打包运行时注册函数 注册 = nullptr);

// The bytes by which a runtime image says that its packed mode runs programs with the VM program's
// builtin families and script window: ZQIDE.exe keeps them in its packed mode, and the package
// command packs only with an image that holds them.
inline constexpr char 打包运行时标记[] = "ZQ-PACKED-RUNTIME/program-families+script-window/1";
// Whether the image holds the marker. The search builds the marker at run time from its bytes
// stored backwards, so that the package command's own code never puts the marker into a program.
bool 映像含打包运行时标记(const std::vector<uint8_t>& 映像);
