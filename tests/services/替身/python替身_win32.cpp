// Stand-in for python.exe in the speech tests: records its arguments and the text file's bytes in
// 命令行记录.txt beside itself, then writes a short silent MP3 to the recording path (unless the
// script asks it not to, by holding the word 不写录音) and exits with 0 (3 without a recording).
// Arguments: script, text file, recording, voice, rate.
#include <cstdio>
#include <string>

namespace {

std::string 转UTF8(const std::wstring& w) {
    std::string 出;
    for (size_t i = 0; i < w.size(); ++i) {
        uint32_t c = static_cast<uint16_t>(w[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint16_t>(w[++i]) - 0xDC00);
        }
        if (c < 0x80) {
            出 += static_cast<char>(c);
        } else if (c < 0x800) {
            出 += static_cast<char>(0xC0 | (c >> 6));
            出 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            出 += static_cast<char>(0xE0 | (c >> 12));
            出 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            出 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            出 += static_cast<char>(0xF0 | (c >> 18));
            出 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            出 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            出 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return 出;
}

std::string 读全部(const wchar_t* 路径) {
    std::string 出;
    if (std::FILE* f = _wfopen(路径, L"rb")) {
        char 块[4096];
        size_t n;
        while ((n = std::fread(块, 1, sizeof 块, f)) > 0) 出.append(块, n);
        std::fclose(f);
    }
    return 出;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring 自身 = argv[0];
    const size_t 处 = 自身.find_last_of(L"\\/");
    const std::wstring 目录 = 处 == std::wstring::npos ? L"." : 自身.substr(0, 处);
    if (std::FILE* r = _wfopen((目录 + L"\\命令行记录.txt").c_str(), L"wb")) {
        std::string 记录;
        for (int i = 1; i < argc; ++i) 记录 += 转UTF8(argv[i]) + "\n";
        if (argc > 2) 记录 += "文本=" + 读全部(argv[2]) + "\n";
        std::fwrite(记录.data(), 1, 记录.size(), r);
        std::fclose(r);
    }
    if (argc < 4) return 2;
    if (读全部(argv[1]).find("不写录音") != std::string::npos) return 3;
    // Ten silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each).
    std::string mp3;
    for (int i = 0; i < 10; ++i) {
        std::string 帧(417, '\0');
        帧[0] = '\xFF'; 帧[1] = '\xFB'; 帧[2] = '\x90'; 帧[3] = '\x64';
        mp3 += 帧;
    }
    std::FILE* f = _wfopen(argv[3], L"wb");
    if (!f) return 4;
    std::fwrite(mp3.data(), 1, mp3.size(), f);
    std::fclose(f);
    return 0;
}
