/*
 * Defines the single program-wide list of script argument texts, declared extern in the header.
 */
#include "library/程序参数.h"

// Starts empty until something fills it.
std::vector<std::u32string> g_ZQ命令行参数;
