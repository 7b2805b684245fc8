// The audio builtins over the system's own backend. Natively and under the emulator there is no
// sound device: the music logs its device failure, sound files are refused, and the speech road
// (with a stand-in python.exe on Windows) ends in the system voice; every state returns to idle.
#include "core/平台.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "services/音频.h"
#include "tests/services/假音频后端.h"
#include "tests/support/临时目录夹具.h"

using namespace 音频测试;

namespace {

class 系统音频夹具 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        旧目录 = 平台_当前目录();
        ASSERT_TRUE(平台_设置当前目录(根));
        注册音频函数(解);
    }
    void TearDown() override {
        EXPECT_TRUE(等到([] { return 音频_朗读空闲(); }));
        音频_停止背景音乐线程();
        EXPECT_EQ(音频_背景音乐活动数(), 0);
        平台_设置当前目录(旧目录);
        临时目录夹具::TearDown();
    }
    值 调用(const char32_t* 名, 值列表 参数 = {}) { return 解.调用函数(名, std::move(参数)); }

    std::string 旧目录;
    解释器 解;
};

值 系文(const std::string& s) { return 值(utf8转utf32(s)); }

}  // namespace

TEST_F(系统音频夹具, 背景音乐与音效文件) {
    ASSERT_TRUE(平台_替换文件(在("静音.wav"), 一秒静音WAV()));
    testing::internal::CaptureStdout();
    const uint64_t 尝试 = 音频_背景音乐设备尝试数();
    EXPECT_TRUE(调用(U"播放背景音乐", {系文("静音.wav")}).取布尔());
    // The loop's verdict on the device: the open failure, or the write on a machine that has one.
    EXPECT_TRUE(等到([&] { return 音频_背景音乐设备尝试数() > 尝试; }));
    调用(U"停止背景音乐");
    EXPECT_EQ(音频_背景音乐活动数(), 0);
    const bool 音效 = 调用(U"播放音效文件", {系文("无此文件.wav")}).取布尔();
    std::string 出 = testing::internal::GetCapturedStdout();
    // The builtin's "detached" line races with the thread's lines.
    const std::string 分离行 = "[AUDIO] BGM-线程已detach\n";
    const size_t 分离处 = 出.find(分离行);
    ASSERT_NE(分离处, std::string::npos) << 出;
    出.erase(分离处, 分离行.size());
    EXPECT_EQ(出.rfind("[AUDIO] BGM-START 路径命中=1\n", 0), 0u) << 出;
    EXPECT_NE(出.find("[AUDIO] BGM-线程进入\n[AUDIO] BGM-WAV解析OK 采样率=8000 声道=1 位深=16 数据=16000字节\n"
                      "[AUDIO] BGM-waveOut"), std::string::npos) << 出;
    EXPECT_NE(出.find("[AUDIO] SFX-PLAY 无此文件.wav 路径命中=0\n"), std::string::npos) << 出;
#ifndef _WIN32
    EXPECT_NE(出.find("[AUDIO] BGM-waveOutOpen 失败=6\n"), std::string::npos) << 出;
    EXPECT_FALSE(音效);
#else
    (void)音效;
#endif
    调用(U"播放音效", {值::从数字(440), 值::从数字(30)});
    EXPECT_TRUE(等到([] { return 音频_音调空闲(); }));
}

// The whole speech road: the stand-in Python on Windows (natively no process can start), the
// recording, MCI, and the system voice as fallback; the log tells each step and the speech ends.
TEST_F(系统音频夹具, 朗读全程) {
    const char 分 = 平台_路径分隔符();
    const std::string 脚本 = 宽字符串转utf8(音频_程序旁路径(utf8转宽字符串("自然朗读.py")));
    ASSERT_TRUE(平台_替换文件(脚本, "# stand-in\n"));
    std::string 旧本地;
    const bool 有旧本地 = 平台_读取环境变量("LOCALAPPDATA", 旧本地);
#ifdef _WIN32
    const std::string 目录 = 根 + 分 + "Programs" + 分 + "Python" + 分 + "Python312";
    平台_创建目录(根 + 分 + "Programs");
    平台_创建目录(根 + 分 + "Programs" + 分 + "Python");
    平台_创建目录(目录);
    const std::string 替身 = 宽字符串转utf8(音频_程序旁路径(utf8转宽字符串("zq_tts_python.exe")));
    ASSERT_TRUE(平台_复制文件(替身, 目录 + 分 + "python.exe")) << 替身;
    _wputenv_s(L"LOCALAPPDATA", utf8转宽字符串(根).c_str());
#else
    setenv("LOCALAPPDATA", 根.c_str(), 1);
    const std::string 目录 = 根 + 分 + "Programs" + 分 + "Python" + 分 + "Python312";
    平台_创建目录(根 + 分 + "Programs");
    平台_创建目录(根 + 分 + "Programs" + 分 + "Python");
    平台_创建目录(目录);
    平台_替换文件(目录 + 分 + "python.exe", "");
#endif
    testing::internal::CaptureStdout();
    EXPECT_EQ(调用(U"朗读", {系文("测试朗读"), 值::从数字(2), 值::从数字(80)}).取数字(), 1);
    EXPECT_TRUE(等到([] { return 音频_朗读空闲(); }));
    EXPECT_EQ(调用(U"朗读中").取数字(), 0);
    const std::string 出 = testing::internal::GetCapturedStdout();
    EXPECT_EQ(出.rfind("[TTS] 自然朗读 4 字(语速=2 音量=80)\n", 0), 0u) << 出;
    std::string 日志;
    平台_读取文件(在("自然朗读日志.txt"), 日志);
    EXPECT_NE(日志.find("] 朗读请求 len=4 头=测试朗读\r\n"), std::string::npos) << 日志;
    EXPECT_NE(日志.find("python=" + 目录 + 分 + "python.exe 脚本=存在\r\n"), std::string::npos) << 日志;
#ifdef _WIN32
    EXPECT_NE(日志.find("] python退出码=0 mp3存在=1\r\n"), std::string::npos) << 日志;
    EXPECT_NE(日志.find("] mci open="), std::string::npos) << 日志;
    std::string 记录;
    平台_读取文件(目录 + 分 + "命令行记录.txt", 记录);
    EXPECT_NE(记录.find(脚本 + "\n"), std::string::npos) << 记录;
    EXPECT_NE(记录.find(".mp3\nzh-CN-XiaoxiaoNeural\n+10%\n文本=测试朗读\n"), std::string::npos) << 记录;
#else
    EXPECT_NE(日志.find("] CreateProcessW失败 err=50\r\n"), std::string::npos) << 日志;
    EXPECT_NE(日志.find("] >>> 自然语音失败, 回退SAPI机械声\r\n"), std::string::npos) << 日志;
#endif
    const bool 结尾 = 日志.find(">>> 自然语音播放完成\r\n") != std::string::npos ||
                      日志.find(">>> 自然语音失败, 回退SAPI机械声\r\n") != std::string::npos;
    EXPECT_TRUE(结尾) << 日志;
    平台_删除文件(脚本);
#ifdef _WIN32
    _wputenv_s(L"LOCALAPPDATA", 有旧本地 ? utf8转宽字符串(旧本地).c_str() : L"");
#else
    if (有旧本地) setenv("LOCALAPPDATA", 旧本地.c_str(), 1); else unsetenv("LOCALAPPDATA");
#endif
}
