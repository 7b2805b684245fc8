// The Win32 half's shared pieces: the posted compile-log message and the helpers around it.
#pragma once
#include <windows.h>
#include <string>

// WM_USER+100: a compile-log text (heap UTF-16, freed by the receiver) for the UI thread.
inline constexpr UINT 编译日志消息 = WM_USER + 100;
// A job for the UI thread; lParam owns a std::function<void()>.
inline constexpr UINT 界面作业消息 = WM_USER + 101;

// Posts a copy of the text to the window; false (and nothing left allocated) when the post fails.
bool 投递宽文本(HWND 目标, const std::wstring& 文本);
// The UI thread's side: appends the posted text at the end of the compile log and frees it.
void 收下投递文本(HWND 编译日志框, WPARAM 参数);
// Posted texts not yet taken (for tests).
long 未取投递文本数();
// Messages the colouring passes have sent to the editor so far (for the figures of a pass).
long long 编辑器着色消息数();

// The command the key (a virtual-key code) runs with the modifiers held now, 0 for none: the
// command table's keys, the same for the message loop, the main window and the editor.
int32_t 当前按键命令(WPARAM 虚拟键);

// The editor control's own settings, for the control made at start-up and one made anew in its
// place: lines wrap at the window's edge, an undo history of 4,096 steps, no text limit, its
// selection changes reported (EN_SELCHANGE).
void 编辑器控件初设(HWND 编辑器);

class 界面控件;
// The editor's window procedure reports each message before and after the control's own handling
// of it, so that the controls' copy of the editor text follows typing and pastes without reading
// the whole text back.
void 编辑器消息前(界面控件& 控件, HWND 窗口, UINT 消息, WPARAM w);
void 编辑器消息后(界面控件& 控件, HWND 窗口);
