// Loads a system DLL from the system folder only, never from the program's folder or the current
// directory, where a planted file of the same name would be taken first.
#pragma once
#include <windows.h>

inline HMODULE 载入系统库(const wchar_t* 名称) { return LoadLibraryExW(名称, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32); }
