// Where the module linker finds, names and reads module files.
//
// 磁盘模块源 is the usual search: beside the importing file first, then in a root folder that plays
// the current directory (the process's own when none is given). 包内模块源 serves a packed
// program's further source entries, named by their module path below the program ("金/加密.zq"),
// before it falls back to the disk search.
#pragma once
#include <map>
#include <string>
#include <vector>

class 模块文件源 {
public:
    virtual ~模块文件源() = default;
    // The file for a module's relative path (甲.乙 gives 甲 + separator + 乙.zq), imported from a
    // file whose folder is 所在目录 (empty for a program without a file): empty when there is none.
    virtual std::string 查找(const std::string& 所在目录, const std::string& 相对路径) const = 0;
    // One spelling per file, for telling whether two finds name one file.
    virtual std::string 规范化(const std::string& 路径) const = 0;
    // The folder against which a file's own imports are looked for (its spelling from 规范化).
    virtual std::string 所在目录(const std::string& 规范路径) const = 0;
    // The file's bytes; false when it cannot be read.
    virtual bool 读取(const std::string& 路径, std::string& 内容) const = 0;
};

class 磁盘模块源 : public 模块文件源 {
public:
    // 根目录 empty: the process's current directory, read anew for every import.
    explicit 磁盘模块源(std::string 根目录 = {});
    std::string 查找(const std::string& 所在目录, const std::string& 相对路径) const override;
    std::string 规范化(const std::string& 路径) const override;
    std::string 所在目录(const std::string& 规范路径) const override;
    bool 读取(const std::string& 路径, std::string& 内容) const override;
    // 查找, telling whether the file was found in the root folder rather than beside the importer.
    std::string 查找并区分(const std::string& 所在目录, const std::string& 相对路径, bool& 取自根目录) const;

private:
    std::string 根目录_;  // with its trailing separator, or empty
};

// A packed program's module entries. A file found among them is spelled 包内前缀 + its entry name;
// its imports are looked for beside it among the entries, then at the entries' root (the packed
// program's own folder of modules), and only then on the disk as 磁盘模块源 (of the process's
// current directory) finds them. Names compare with either separator and without case in ASCII
// letters, as the module files did where the program was packed.
class 包内模块源 : public 模块文件源 {
public:
    static constexpr const char* 包内前缀 = "包内:";
    // 条目: entry name -> source bytes.
    explicit 包内模块源(std::map<std::string, std::string> 条目, bool 查磁盘 = true);
    std::string 查找(const std::string& 所在目录, const std::string& 相对路径) const override;
    std::string 规范化(const std::string& 路径) const override;
    std::string 所在目录(const std::string& 规范路径) const override;
    bool 读取(const std::string& 路径, std::string& 内容) const override;

    // An entry name's comparison key: "/" separators, ASCII letters lowered.
    static std::string 名称键(const std::string& 名称);

private:
    std::map<std::string, std::string> 条目_;  // key -> bytes
    磁盘模块源 磁盘_;
    bool 查磁盘_;
};
