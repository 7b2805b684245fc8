// The audio state machines with a fake backend: path resolution, WAV parsing, the music loop's
// start/stop/restart, the tone queue, the system voice and the neural speech road with its log.
#include <cstdlib>
#include <filesystem>
#include "core/平台.h"
#include "core/文本转换.h"
#include "interpreter/解释器.h"
#include "services/音频.h"
#include "tests/services/假音频后端.h"
#include "tests/support/临时目录夹具.h"
#include "tests/support/测试环境变量.h"

using namespace 音频测试;

namespace {

// Converts UTF-8 test text to the wide string type that the audio functions take and return.
宽字符串 宽(const std::string& s) { return utf8转宽字符串(s); }
// Wraps UTF-8 text as an interpreter value, so that 音文("一.wav") can be passed as a builtin's path
// argument.
值 音文(const std::string& s) { return 值(utf8转utf32(s)); }

void 设环境(const char* 名, const std::string& 值文本) { 测试_设环境变量(名, 值文本); }

// Restores an environment variable at the end of a test.
class 环境变量保存 {
public:
    // Records whether the variable existed, and its value, when the object is constructed.
    explicit 环境变量保存(const char* 名) : 名_(名) { 有_ = 平台_读取环境变量(名, 值_); }
    // Restores the variable on destruction; a variable that did not exist is set to the empty
    // string, not removed.
    ~环境变量保存() { 设环境(名_, 有_ ? 值_ : ""); }

private:
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char* 名_;
    bool 有_;
    std::string 值_;
};

// Little-endian encoding, low byte first: 四字节(22050) gives the bytes 0x22, 0x56, 0, 0.
std::string 四字节(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string 二字节(uint16_t v) { return {char(v), char(v >> 8)}; }
// Builds a RIFF chunk: a four-character id, the content length in four little-endian bytes, then
// the content. No pad byte is added after odd sizes, so a case that needs one appends it itself.
std::string 块(const std::string& 标识, const std::string& 内容) { return 标识 + 四字节(uint32_t(内容.size())) + 内容; }
std::string 格式块(uint16_t 对齐, size_t 长 = 16) {
    // The fmt fields are tag 1, 2 channels, 22050 Hz, byte rate 88200, the given block alignment
    // and 16 bits. A 长 above 16 pads with '\x7' bytes (40 adds 24), and a 长 below 16 cuts the last
    // fields off.
    std::string f = 二字节(1) + 二字节(2) + 四字节(22050) + 四字节(88200) + 二字节(对齐) + 二字节(16);
    f.resize(长, '\x7');
    return 块("fmt ", f);
}
// The RIFF size counts the four bytes of "WAVE" plus the chunks. A 24-byte fmt chunk plus a
// 14-byte data chunk gives a size of 42 and a 50-byte file.
std::string RIFF(const std::string& 块们) { return "RIFF" + 四字节(uint32_t(块们.size() + 4)) + "WAVE" + 块们; }

// The builtin's "thread detached" line and the thread's first line race; compare the output
// without the former and count it apart.
std::string 去掉分离行(const std::string& 输出, size_t& 个数) {
    // The line must match exactly, newline included, to be removed.
    const std::string 行 = "[AUDIO] BGM-线程已detach\n";
    std::string 出 = 输出;
    个数 = 0;
    // Each pass erases one occurrence and the loop increment counts it, so 个数 ends as the number
    // of lines removed.
    for (size_t 处; (处 = 出.find(行)) != std::string::npos; ++个数) 出.erase(处, 行.size());
    return 出;
}

// An interpreter with the audio builtins registered; 调用 calls a builtin by name, with no arguments
// by default.
struct 音频解释器 {
    解释器 解;
    音频解释器() { 注册音频函数(解); }
    值 调用(const char32_t* 名, 值列表 参数 = {}) { return 解.调用函数(名, std::move(参数)); }
};

class 音频夹具 : public 临时目录夹具 {
protected:
    void SetUp() override {
        临时目录夹具::SetUp();
        旧目录 = 平台_当前目录();
        // Relative names such as "一.wav" resolve against the test folder, and the speech log is
        // written there.
        ASSERT_TRUE(平台_设置当前目录(根));
        // The fake takes the test folder, with a trailing separator, as its temporary folder; the
        // speech tests expect their _zq_tts_ files there.
        假.临时 = 宽(根 + 平台_路径分隔符());
    }
    void TearDown() override {
        // Every state returns to idle before the fake goes.
        EXPECT_TRUE(等到([] { return 音频_朗读空闲(); }));
        EXPECT_TRUE(等到([] { return 音频_音调空闲(); }));
        音频_停止背景音乐线程();
        EXPECT_EQ(音频_背景音乐活动数(), 0);
        // The fake's error count, live voices and open processes must all be back to zero, which
        // catches a voice or process handle that was never released.
        EXPECT_EQ(假.错误.load(), 0);
        EXPECT_EQ(假.活语音.load(), 0);
        EXPECT_EQ(假.开着的进程.load(), 0);
        // The old folder is restored before the base class removes the test folder, which is the
        // current folder until then.
        平台_设置当前目录(旧目录);
        临时目录夹具::TearDown();
    }
    std::string 日志() {
        std::string s;
        // The read's result is ignored, so the log text is whatever the read leaves in s.
        平台_读取文件(在("自然朗读日志.txt"), s);
        return s;
    }

    std::string 旧目录;
    假音频后端 假;
    音频解释器 a;
};

}  // namespace

TEST(音频路径, 解析) {
    // The process id keeps this folder apart from other test processes running at the same time.
    const std::string 根 = std::filesystem::temp_directory_path().string() + "/zq音频路径_" + std::to_string(平台_进程号());
    const std::string 甲 = 根 + "/甲", 乙 = 根 + "/乙";
    平台_创建目录(根);
    平台_创建目录(甲);
    平台_创建目录(乙);
    平台_替换文件(甲 + "/两处.wav", "x");
    平台_替换文件(乙 + "/两处.wav", "x");
    平台_替换文件(乙 + "/程序旁.wav", "x");
    // Expected paths are joined with the platform separator, the same way the resolver joins them.
    const 宽字符 分 = static_cast<宽字符>(平台_路径分隔符());
    const 宽字符串 w甲 = 宽(甲), w乙 = 宽(乙);
    // Columns: the path, the current folder, the program folder and the expected result. A drive
    // path stays as given. A name found in both folders takes the current one. A name found only
    // beside the program takes the program folder. A name found in neither takes the current
    // folder, or the program folder when the current one is empty.
    const struct { 宽字符串 路径, 当前, 程序, 出; } 表[] = {
        {宽("C:\\音乐\\a.wav"), w甲, w乙, 宽("C:\\音乐\\a.wav")},
        {宽("d:/a.wav"), w甲, w乙, 宽("d:/a.wav")},
        {宽("两处.wav"), w甲, w乙, w甲 + 分 + 宽("两处.wav")},
        {宽("程序旁.wav"), w甲, w乙, w乙 + 分 + 宽("程序旁.wav")},
        {宽("都没有.wav"), w甲, w乙, w甲 + 分 + 宽("都没有.wav")},
        {宽("都没有.wav"), {}, w乙, w乙 + 分 + 宽("都没有.wav")},
        {宽("\\\\服务器\\a.wav"), w甲, w乙, w甲 + 分 + 宽("\\\\服务器\\a.wav")},  // not absolute
        {宽("程序旁.wav"), w甲 + 分, w甲 + 分, w甲 + 分 + 宽("程序旁.wav")},          // one folder, no doubled separator
        {宽("a.wav"), {}, {}, 宽("a.wav")},
    };
    // On a mismatch the failing case is reported by its path, in UTF-8.
    for (const auto& c : 表) EXPECT_EQ(音频_解析路径于(c.路径, c.当前, c.程序), c.出) << 宽字符串转utf8(c.路径);
    std::filesystem::remove_all(std::filesystem::path(根));
}

TEST(音频WAV, 解析好坏文件) {
    const std::string 数据 = "\x01\x02\x03\x04\x05\x06";
    // In the "43 bytes" case the complete file is 50 bytes: a 12-byte header, a 24-byte fmt chunk
    // and a 14-byte data chunk. Cutting it to 43 bytes ends three bytes into the data chunk's size
    // field.
    const struct { const char* 名; std::string 文件; bool 好; size_t 数据长; } 表[] = {
        {"plain", RIFF(格式块(4) + 块("data", 数据)), true, 6},
        {"data first", RIFF(块("data", 数据) + 格式块(4)), true, 6},
        {"odd chunk padded", RIFF(块("LIST", "abc") + std::string(1, '\0') + 格式块(4) + 块("data", 数据)), true, 6},
        {"40-byte fmt", RIFF(格式块(4, 40) + 块("data", 数据)), true, 6},
        {"later data wins", RIFF(格式块(4) + 块("data", 数据) + 块("data", "zz")), true, 2},
        {"data past end unused", RIFF(格式块(4) + 块("data", 数据) + "data" + 四字节(1000) + "abc"), true, 6},
        {"no data", RIFF(格式块(4) + 块("LIST", std::string(20, 'x'))), false, 0},
        {"short fmt", RIFF(块("fmt ", std::string(14, '\1')) + 块("data", 数据 + 数据 + 数据)), false, 0},
        {"align 0", RIFF(格式块(0) + 块("data", 数据)), false, 0},
        {"not WAVE", "RIFX" + RIFF(格式块(4) + 块("data", 数据)).substr(4), false, 0},
        {"43 bytes", RIFF(格式块(4) + 块("data", 数据)).substr(0, 43), false, 0},
    };
    for (const auto& c : 表) {
        波形格式 f;
        std::vector<uint8_t> d;
        // ASSERT stops at the first case whose verdict differs. Failed cases skip the field
        // checks, because the outputs are then unspecified.
        ASSERT_EQ(音频_解析WAV(c.文件, f, d), c.好) << c.名;
        if (!c.好) continue;
        // In "later data wins" the second chunk's 2 bytes replace the first chunk's 6. In "data
        // past end unused" a declared size of 1000 past the end of the file leaves the earlier
        // 6-byte chunk in place.
        EXPECT_EQ(d.size(), c.数据长) << c.名;
        EXPECT_EQ(f.格式标签, 1) << c.名;
        EXPECT_EQ(f.声道数, 2) << c.名;
        EXPECT_EQ(f.采样率, 22050u) << c.名;
        EXPECT_EQ(f.平均字节率, 88200u) << c.名;
        EXPECT_EQ(f.块对齐, 4) << c.名;
        EXPECT_EQ(f.位深, 16) << c.名;
    }
}

TEST_F(音频夹具, 背景音乐重启只留一个循环) {
    平台_替换文件(在("一.wav"), RIFF(格式块(4) + 块("data", std::string(400, '\1'))));
    // The second file puts its data chunk before the fmt chunk, so the restart also covers that
    // order.
    平台_替换文件(在("二.wav"), RIFF(块("data", std::string(800, '\2')) + 格式块(4)));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(a.调用(U"播放背景音乐", {音文("一.wav")}).取布尔());
    // Waiting for the first write makes sure the first loop reached its device before the restart
    // replaces it.
    ASSERT_TRUE(等到([&] { return 假.计数("write") == 1; }));
    // The extra argument is ignored.
    EXPECT_TRUE(a.调用(U"播放背景音乐", {音文("二.wav"), 音文("多余")}).取布尔());
    ASSERT_TRUE(等到([&] { return 假.计数("write") == 2; }));
    // The first loop closed its device before the second opened one.
    EXPECT_EQ(假.最多同开设备.load(), 1);
    EXPECT_EQ(假.已开设备.load(), 1);
    EXPECT_EQ(音频_背景音乐活动数(), 1);
    EXPECT_TRUE(a.调用(U"停止背景音乐").类型 == 值类型枚举::空值);
    EXPECT_EQ(假.已开设备.load(), 0);
    EXPECT_EQ(音频_背景音乐活动数(), 0);
    EXPECT_TRUE(假.有事件("sound-stop"));
    size_t 分离 = 0;
    const std::string 输出 = 去掉分离行(testing::internal::GetCapturedStdout(), 分离);
    // One detach line per successful start.
    EXPECT_EQ(分离, 2u);
    EXPECT_EQ(输出,
              "[AUDIO] BGM-START 路径命中=1\n[AUDIO] BGM-线程进入\n"
              "[AUDIO] BGM-WAV解析OK 采样率=22050 声道=2 位深=16 数据=400字节\n[AUDIO] BGM-waveOutWrite 结果=0\n"
              "[AUDIO] BGM-START 路径命中=1\n[AUDIO] BGM-线程进入\n"
              "[AUDIO] BGM-WAV解析OK 采样率=22050 声道=2 位深=16 数据=800字节\n[AUDIO] BGM-waveOutWrite 结果=0\n");
    const auto e = 假.事件();
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.end()),
              (std::vector<std::string>{"open 22050/2/16", "write 400", "close", "open 22050/2/16", "write 800", "close",
                                        "sound-stop"}));
}

TEST_F(音频夹具, 背景音乐的失败) {
    平台_替换文件(在("坏.wav"), std::string(43, 'R'));
    平台_替换文件(在("好.wav"), RIFF(格式块(4) + 块("data", "abcd")));
    testing::internal::CaptureStdout();
    // With no argument the builtin returns false and starts no thread.
    EXPECT_FALSE(a.调用(U"播放背景音乐").取布尔());
    // A missing file still counts as started: the path-hit flag is logged as 0, the thread fails
    // to parse the file, and the active count falls back to 0.
    EXPECT_TRUE(a.调用(U"播放背景音乐", {音文("缺失.wav")}).取布尔());
    ASSERT_TRUE(等到([] { return 音频_背景音乐活动数() == 0; }));
    EXPECT_TRUE(a.调用(U"播放背景音乐", {音文("坏.wav")}).取布尔());
    ASSERT_TRUE(等到([] { return 音频_背景音乐活动数() == 0; }));
    // No device: the loop retries until it is stopped, then ends.
    假.打开结果 = 6;
    EXPECT_TRUE(a.调用(U"播放背景音乐", {音文("好.wav")}).取布尔());
    // Two open attempts show that the loop retries after the device failure.
    ASSERT_TRUE(等到([&] { return 假.计数("open") >= 2; }));
    a.调用(U"停止背景音乐");
    EXPECT_EQ(音频_背景音乐活动数(), 0);
    a.调用(U"停止背景音乐");  // nothing playing: nothing else happens
    size_t 分离 = 0;
    const std::string 输出 = 去掉分离行(testing::internal::GetCapturedStdout(), 分离);
    // Three detach lines, one each for the missing, the bad and the good file. Only the prefix is
    // compared, because the retry loop may log more failure lines before it is stopped.
    EXPECT_EQ(分离, 3u);
    EXPECT_EQ(输出.rfind("[AUDIO] BGM-START 路径命中=0\n[AUDIO] BGM-线程进入\n"
                         "[AUDIO] BGM-WAV解析失败\n[AUDIO] BGM-START 路径命中=1\n"
                         "[AUDIO] BGM-线程进入\n[AUDIO] BGM-WAV解析失败\n[AUDIO] BGM-START 路径命中=1\n"
                         "[AUDIO] BGM-线程进入\n[AUDIO] BGM-WAV解析OK 采样率=22050 声道=2 "
                         "位深=16 数据=4字节\n[AUDIO] BGM-waveOutOpen 失败=6\n[AUDIO] BGM-waveOutOpen 失败=6\n", 0),
              0u) << 输出;
    EXPECT_EQ(假.计数("write"), 0u);
}

TEST(音频音效, 频率与时长的钳制) {
    // Expected clamps. Frequency: 10 and 0 rise to 37, 40000 and 1e300 fall to 32767, -5 and -1
    // give 32767, and 200.9 truncates to 200. Duration: at most 5000 and at least 1. The text
    // "440" and -0.5 give 37/1, the same as 0.
    const struct { 值 v; uint32_t 频率, 时长; } 表[] = {
        {值::从数字(440), 440, 440},     {值::从数字(10), 37, 10},         {值::从数字(40000), 32767, 5000},
        {值::从数字(-5), 32767, 5000},   {值::从数字(0), 37, 1},           {值::从数字(8000), 8000, 5000},
        {值::从数字(-1), 32767, 5000},   {值::从数字(200.9), 200, 200},    {值(U"440"), 37, 1},
        {值::从数字(1e300), 32767, 5000}, {值::从数字(-0.5), 37, 1},
    };
    for (const auto& c : 表) {
        EXPECT_EQ(音频_音调频率(c.v), c.频率) << c.v.取数字();
        EXPECT_EQ(音频_音调时长(c.v), c.时长) << c.v.取数字();
    }
}

// One worker sounds the tones in order; a script that fires more than the queue holds loses the
// surplus instead of piling up threads.
TEST_F(音频夹具, 音调排队) {
    // The blocking beep holds the single worker inside its first tone, so every later tone has to
    // wait in the queue.
    假.蜂鸣阻塞 = true;
    EXPECT_TRUE(a.调用(U"播放音效", {值::从数字(440), 值::从数字(200)}).类型 == 值类型枚举::空值);
    ASSERT_TRUE(等到([&] { return 假.蜂鸣中.load() == 1; }));
    size_t 接受 = 0;
    for (int i = 0; i < 30; ++i) 接受 += 音频_排队音调(100 + i, 10) ? 1 : 0;
    // Of the 30 offered tones, exactly the queue limit is accepted and the rest are dropped.
    EXPECT_EQ(接受, 音频_音调队列上限);
    a.调用(U"播放音效", {值::从数字(440)});  // one argument: nothing
    EXPECT_FALSE(音频_音调空闲());
    假.放行蜂鸣();
    ASSERT_TRUE(等到([] { return 音频_音调空闲(); }));
    const auto e = 假.事件();
    // The blocked first tone plus the queued ones, sounded in the order they were queued: 100/10
    // first, and 100 plus the limit minus one last.
    ASSERT_EQ(e.size(), 1 + 音频_音调队列上限);
    EXPECT_EQ(e[0], "beep 440/200");
    EXPECT_EQ(e[1], "beep 100/10");
    EXPECT_EQ(e.back(), "beep " + std::to_string(100 + 音频_音调队列上限 - 1) + "/10");
}

TEST_F(音频夹具, 音效文件) {
    // The content is never parsed here; the fake only records the resolved path.
    平台_替换文件(在("叮.wav"), "x");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(a.调用(U"播放音效文件", {音文("叮.wav")}).取布尔());
    // Even a file that is not found is passed on, resolved against the current folder with a
    // path-hit of 0, and the fake's false result is what the builtin returns.
    假.声音结果 = false;
    EXPECT_FALSE(a.调用(U"播放音效文件", {音文("无.wav")}).取布尔());
    // With no argument the builtin fails before logging anything or reaching the backend.
    EXPECT_FALSE(a.调用(U"播放音效文件").取布尔());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[AUDIO] SFX-PLAY 叮.wav 路径命中=1\n[AUDIO] SFX-PLAY 无.wav 路径命中=0\n");
    const 宽字符 分 = static_cast<宽字符>(平台_路径分隔符());
    const 宽字符串 当前 = 宽(平台_当前目录());
    EXPECT_EQ(假.事件(), (std::vector<std::string>{"sound " + 宽字符串转utf8(当前 + 分 + 宽("叮.wav")),
                                                    "sound " + 宽字符串转utf8(当前 + 分 + 宽("无.wav"))}));
}

TEST_F(音频夹具, 系统语音) {
    // Empty text starts no speech thread.
    音频_朗读文本({}, 0, 100);
    EXPECT_EQ(g_音频_朗读线程数.load(), 0);

    // Clamped values, spoken to the end and released once.
    音频_朗读文本(宽("你好"), 15, -3);
    ASSERT_TRUE(等到([] { return 音频_朗读空闲(); }));
    EXPECT_EQ(假.事件(), (std::vector<std::string>{"com-init", "voice 1", "set 1 10/0", "speak 1 你好", "release 1",
                                                    "com-uninit"}));

    // A second speech cuts the first off; both threads end with the second.
    假.语音完成前轮数 = 1000000;
    音频_朗读文本(宽("一"), 0, 100);
    ASSERT_TRUE(等到([&] { return 假.有事件("speak 2 一"); }));
    音频_朗读文本(宽("二"), 0, 100);
    ASSERT_TRUE(等到([&] { return 假.有事件("speak 3 二"); }));
    EXPECT_TRUE(假.有事件("purge 2 "));
    EXPECT_TRUE(假.有事件("release 2"));
    // 朗读中 reports 1 while voice 3 is still speaking.
    EXPECT_EQ(a.调用(U"朗读中").取数字(), 1);
    // Silencing takes the current voice out; the threads notice and end.
    a.调用(U"停止朗读");
    EXPECT_TRUE(假.有事件("purge 3 "));
    ASSERT_TRUE(等到([] { return 音频_朗读空闲(); }));
    EXPECT_EQ(a.调用(U"朗读中").取数字(), 0);
}

TEST_F(音频夹具, 系统语音的失败回到空闲) {
    testing::internal::CaptureStdout();
    // Three failures in a row: voice creation, the speak call, then the status read. Each one must
    // still return to idle.
    假.能建语音 = false;
    音频_朗读文本(宽("甲"), 0, 100);
    ASSERT_TRUE(等到([] { return 音频_朗读空闲(); }));
    假.能建语音 = true;
    假.朗读结果 = static_cast<long>(0x80004005u);
    音频_朗读文本(宽("乙"), 0, 100);
    ASSERT_TRUE(等到([] { return 音频_朗读空闲(); }));
    假.朗读结果 = 0;
    假.语音状态值 = -1;
    音频_朗读文本(宽("丙"), 0, 100);
    ASSERT_TRUE(等到([] { return 音频_朗读空闲(); }));
    // A failed voice creation writes nothing to stdout; only the other two failures print a line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[TTS] SAPI朗读失败 hr=0x80004005\n[TTS] SAPI状态读取失败,朗读视为结束\n");
    // Because the first case created no voice, the second and third cases use voices 1 and 2, and
    // both are released.
    EXPECT_TRUE(假.有事件("release 1"));
    EXPECT_TRUE(假.有事件("release 2"));
}

namespace {

// A Python under LOCALAPPDATA and the speech script beside the test program, both removed after.
class 自然朗读夹具 : public 音频夹具 {
protected:
    void SetUp() override {
        音频夹具::SetUp();
        const char 分 = 平台_路径分隔符();
        // The fake Python lives under LOCALAPPDATA, which points at the test folder, as
        // Programs/Python/Python311/python.exe, an empty file.
        const std::string 目录 = 根 + 分 + "Programs" + 分 + "Python" + 分 + "Python311";
        平台_创建目录(根 + 分 + "Programs");
        平台_创建目录(根 + 分 + "Programs" + 分 + "Python");
        平台_创建目录(目录);
        python = 目录 + 分 + "python.exe";
        平台_替换文件(python, "");
        设环境("LOCALAPPDATA", 根);
        // The script is written at the path the audio code builds beside the program, not in the
        // test folder.
        脚本 = 宽字符串转utf8(音频_程序旁路径(宽("自然朗读.py")));
        平台_替换文件(脚本, "# stand-in\n");
    }
    void TearDown() override {
        // The base teardown first waits for the speech to go idle, so the script is removed only
        // after the speech is done with it.
        音频夹具::TearDown();
        平台_删除文件(脚本);
    }
    // The log without its time stamps.
    std::vector<std::string> 日志行() {
        std::vector<std::string> 行;
        const std::string s = 日志();
        size_t 起 = 0;
        // Lines end with \r\n; any text after the last \r\n is dropped.
        for (size_t 止; (止 = s.find("\r\n", 起)) != std::string::npos; 起 = 止 + 2) {
            std::string l = s.substr(起, 止 - 起);
            // A stamped line has '[' at 0, ']' at 13 and a space at 14, so the text starts at 15.
            // A line of 15 characters or fewer is kept whole.
            EXPECT_EQ(l.size() > 15 && l[0] == '[' && l[13] == ']' && l[14] == ' ', true) << l;
            行.push_back(l.size() > 15 ? l.substr(15) : l);
        }
        return 行;
    }
    // Fixture members are constructed before SetUp sets LOCALAPPDATA and destroyed after TearDown,
    // so the variable's original value is the one saved and restored.
    环境变量保存 保存LOCALAPPDATA{"LOCALAPPDATA"};
    std::string python, 脚本;
};

}  // namespace

TEST_F(自然朗读夹具, 合成并播放) {
    testing::internal::CaptureStdout();
    假.等待前阻塞 = true;  // the job is still busy when 朗读中 is asked, however fast the machine
    // A rate of 3 becomes "+15%" in the spawn line below.
    EXPECT_EQ(a.调用(U"朗读", {音文("你好,世界"), 值::从数字(3)}).取数字(), 1);
    EXPECT_EQ(a.调用(U"朗读中").取数字(), 1);
    假.放行等待();
    ASSERT_TRUE(等到([] { return 音频_朗读空闲(); }));
    EXPECT_EQ(a.调用(U"朗读中").取数字(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[TTS] 自然朗读 5 字(语速=3 音量=100)\n");
    // The text and recording files are named with the process id inside the fake's temporary
    // folder.
    const std::string 前缀 = 根 + 平台_路径分隔符() + "_zq_tts_" + std::to_string(平台_进程号());
    EXPECT_EQ(日志行(), (std::vector<std::string>{"朗读请求 len=5 头=你好,世界", "python=" + python + " 脚本=存在",
                                                 "python退出码=0 mp3存在=1", "mci open=0", "mci play=0",
                                                 ">>> 自然语音播放完成"}));
    const auto e = 假.事件();
    const std::vector<std::string> 期望{
        "spawn \"" + python + "\" \"" + 脚本 + "\" \"" + 前缀 + ".txt\" \"" + 前缀 + ".mp3\" zh-CN-XiaoxiaoNeural +15%",
        "wait 30000", "close-process 1", "mci open \"" + 前缀 + ".mp3\" type mpegvideo alias ZQnattts",
        "mci play ZQnattts", "mci status ZQnattts mode", "mci stop ZQnattts", "mci close ZQnattts"};
    EXPECT_EQ(e, 期望);
    // The temporary files are gone.
    EXPECT_FALSE(平台_文件存在(前缀 + ".txt"));
    EXPECT_FALSE(平台_文件存在(前缀 + ".mp3"));
}

TEST_F(自然朗读夹具, 参数与语速文本) {
    // Each rate step is 5%, capped at ±50%: 3 gives +15%, -1 gives -5%, and -20 is capped at -50%.
    const struct { int 语速; const char* 文本; } 表[] = {{3, "+15%"}, {-20, "-50%"}, {0, "+0%"}, {10, "+50%"}, {-1, "-5%"}};
    for (const auto& c : 表) EXPECT_EQ(宽字符串转utf8(音频_语速文本(c.语速)), c.文本);
    testing::internal::CaptureStdout();
    // 朗读 with no arguments still returns a boolean, while 自然朗读 with no arguments returns false.
    EXPECT_TRUE(a.调用(U"朗读").类型 == 值类型枚举::布尔);
    EXPECT_FALSE(a.调用(U"自然朗读").取布尔());
    // Empty text returns 0, but the stdout line for 0 characters is still printed.
    EXPECT_EQ(a.调用(U"朗读", {音文("")}).取数字(), 0);
    // The number 12 is spoken as the text "12". The stdout line shows the rate -30 and the volume
    // 250 as given, while the spawn line's rate text is capped at -50%.
    EXPECT_EQ(a.调用(U"自然朗读", {值::从数字(12), 值::从数字(-30), 值::从数字(250)}).取数字(), 1);
    ASSERT_TRUE(等到([] { return 音频_朗读空闲(); }));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[TTS] 自然朗读 0 字(语速=0 音量=100)\n[TTS] 自然朗读 2 字(语速=-30 音量=250)\n");
    EXPECT_EQ(日志行().front(), "朗读请求 len=2 头=12");
    EXPECT_NE(假.事件().front().find(" zh-CN-XiaoxiaoNeural -50%"), std::string::npos);
}

// Failures on the road: each logs its line, then the system voice speaks the same text; every
// state returns to idle.
TEST_F(自然朗读夹具, 失败回退系统语音) {
    const std::string 回退 = ">>> 自然语音失败, 回退SAPI机械声";
    struct 情形 {
        const char* 名;
        std::function<void(假音频后端&)> 设;
        std::vector<std::string> 中间;  // log lines between the Python line and the fallback line
    };
    const 情形 表[] = {
        {"no start", [](假音频后端& f) { f.进程能启动 = false; }, {"CreateProcessW失败 err=2"}},
        {"no recording", [](假音频后端& f) { f.进程写录音 = false; }, {"python退出码=0 mp3存在=0"}},
        {"mci open", [](假音频后端& f) { f.MCI打开结果 = 275; }, {"python退出码=0 mp3存在=1", "mci open=275"}},
        // A process past its time-out is ended before its files are removed, and closed once.
        {"time-out", [](假音频后端& f) { f.进程按时结束 = false; f.进程写录音 = false; }, {"python退出码=259 mp3存在=0"}},
    };
    for (const 情形& c : 表) {
        // Every switch is reset before each case, so no case inherits another's failure.
        假.进程能启动 = true; 假.进程写录音 = true; 假.进程按时结束 = true; 假.MCI打开结果 = 0;
        c.设(假);
        // The log is removed before each case, so 日志行 shows only that case's lines.
        平台_删除文件(在("自然朗读日志.txt"));
        // Only the events added by this case are searched below.
        const size_t 事件数 = 假.事件().size();
        EXPECT_EQ(音频_自然朗读文本(宽("回退"), 0, 100), true) << c.名;
        ASSERT_TRUE(等到([] { return 音频_朗读空闲(); })) << c.名;
        std::vector<std::string> 期望{"朗读请求 len=2 头=回退", "python=" + python + " 脚本=存在"};
        期望.insert(期望.end(), c.中间.begin(), c.中间.end());
        期望.push_back(回退);
        EXPECT_EQ(日志行(), 期望) << c.名;
        const auto e = 假.事件();
        const std::vector<std::string> 新(e.begin() + static_cast<std::ptrdiff_t>(事件数), e.end());
        // The fallback speaks on the newest voice, whose number equals the count of voices created
        // so far.
        EXPECT_NE(std::find(新.begin(), 新.end(), "speak " + std::to_string(假.计数("voice")) + " 回退"), 新.end()) << c.名;
        // On a time-out the process must be terminated before its handle is closed.
        if (std::string(c.名) == "time-out") {
            const auto 终 = std::find_if(新.begin(), 新.end(), [](auto& s) { return s.rfind("terminate", 0) == 0; });
            const auto 关 = std::find_if(新.begin(), 新.end(), [](auto& s) { return s.rfind("close-process", 0) == 0; });
            EXPECT_NE(终, 新.end());
            EXPECT_LT(终, 关);
        }
    }
}

// The script is looked for beside the program only: one in the current folder does not run.
TEST_F(自然朗读夹具, 当前目录的脚本不运行) {
    平台_删除文件(脚本);
    // A script planted in the current folder is ignored: the log reports the script as missing and
    // no process is spawned.
    平台_替换文件(在("自然朗读.py"), "planted");
    EXPECT_TRUE(音频_自然朗读文本(宽("x"), 0, 100));
    ASSERT_TRUE(等到([] { return 音频_朗读空闲(); }));
    EXPECT_EQ(日志行(), (std::vector<std::string>{"朗读请求 len=1 头=x", "python=" + python + " 脚本=缺失",
                                                 ">>> 自然语音失败, 回退SAPI机械声"}));
    EXPECT_EQ(假.计数("spawn"), 0u);
}

// 停止朗读 while the speech process runs ends it at once; the thread closes the handle once and
// speaks nothing in its place.
TEST_F(自然朗读夹具, 停止朗读结束进程) {
    // The wait blocks, so the stop arrives while the speech process is still running.
    假.等待时阻塞 = true;
    EXPECT_TRUE(音频_自然朗读文本(宽("长文本"), 0, 100));
    ASSERT_TRUE(等到([&] { return 假.计数("wait") == 1; }));
    EXPECT_EQ(a.调用(U"朗读中").取数字(), 1);
    a.调用(U"停止朗读");
    ASSERT_TRUE(等到([] { return 音频_朗读空闲(); }));
    EXPECT_EQ(假.计数("terminate"), 1u);
    EXPECT_EQ(假.计数("close-process"), 1u);
    // No voice is created, so a stop triggers no fallback speech.
    EXPECT_EQ(假.计数("voice"), 0u);
    EXPECT_EQ(日志行().back(), ">>> 自然语音已停止");
}

TEST_F(自然朗读夹具, 查找Python) {
    EXPECT_EQ(宽字符串转utf8(音频_查找Python路径()), python);
    // A Python312 before it wins; without LOCALAPPDATA the PATH is searched, quoted entries
    // included.
    const char 分 = 平台_路径分隔符();
    const std::string 新版 = 根 + 分 + "Programs" + 分 + "Python" + 分 + "Python312";
    平台_创建目录(新版);
    平台_替换文件(新版 + 分 + "python.exe", "");
    // A Python312 folder is chosen over Python311.
    EXPECT_EQ(宽字符串转utf8(音频_查找Python路径()), 新版 + 分 + "python.exe");
    // LOCALAPPDATA now names a folder that does not exist, so the search has to fall back to PATH.
    设环境("LOCALAPPDATA", 在("无"));
    // The saver restores PATH when the test ends.
    环境变量保存 保存PATH("PATH");
#ifdef _WIN32
    const char 列 = ';';
#else
    const char 列 = ':';
#endif
    平台_创建目录(在("路 径"));
    平台_替换文件(在("路 径") + 分 + "python.exe", "");
    // PATH here starts with an empty entry, then a folder without python.exe, then a quoted folder
    // whose name has a space, then a trailing separator; only the quoted folder has python.exe.
    设环境("PATH", std::string() + 列 + 在("空") + 列 + "\"" + 在("路 径") + "\"" + 列);
    EXPECT_EQ(宽字符串转utf8(音频_查找Python路径()), 在("路 径") + 分 + "python.exe");
    设环境("PATH", 在("空"));
    // When no entry holds python.exe, the result is an empty string.
    EXPECT_EQ(音频_查找Python路径(), 宽字符串{});
}

TEST(音频注册, 八个内置函数) {
    解释器 解;
    注册音频函数(解);
    注册音频函数(解);  // a second registration leaves the same table
    for (const char32_t* 名 : {U"播放音效", U"播放音效文件", U"播放背景音乐", U"停止背景音乐", U"朗读", U"自然朗读",
                               U"朗读中", U"停止朗读"})
        EXPECT_NO_THROW(解.调用函数(名, {})) << utf32转utf8(名);
}
