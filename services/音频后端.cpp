// Which backend the audio state machines use.
#include "services/音频后端.h"
#include <atomic>

namespace {
std::atomic<音频后端*> g_在用音频后端{nullptr};
}

音频后端& 当前音频后端() {
    音频后端* p = g_在用音频后端.load();
    return p ? *p : 系统音频后端();
}

void 设置音频后端(音频后端* 后端) { g_在用音频后端.store(后端); }
