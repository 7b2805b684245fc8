// Walks a folder tree for its files, the way the project tools see a project.
#pragma once
#include <functional>
#include <string>

// Calls 访问 with the path of every file under 根 (joined with 平台_路径分隔符()), each folder's
// names in byte order. Links to folders are not entered; links to files count as files; an entry
// that vanishes meanwhile is passed over. Walked without recursion, so a deep tree cannot
// exhaust the stack. False when a folder (根 included) cannot be listed; the files before it
// have been visited then. With 越过不可列出的子目录 a folder below 根 that cannot be listed (one
// the user may not enter, say) is passed over and the walk goes on; only 根 itself gives false.
bool 遍历目录树(const std::string& 根, const std::function<void(const std::string&)>& 访问,
                bool 越过不可列出的子目录 = false);
