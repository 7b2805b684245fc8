// The project tree's walk of a folder: every entry, recursively, in the listing's order within
// each folder. Links and junctions are listed but never entered, so a link back up the tree cannot
// make the walk endless; the walk keeps its own stack, so no depth is too deep.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct 工程树条目 {
    int32_t 父 = -1;  // index of the folder's own entry, -1 for the walked folder itself
    std::string 名称;
    bool 是目录 = false;
};

// Each entry comes after its folder's entry. A folder that cannot be listed gives nothing.
std::vector<工程树条目> 遍历工程目录(const std::string& 目录);
