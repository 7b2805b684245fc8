// The project settings record moved below the shell (ide/base), so the build library reads it too.
#pragma once
#include "ide/base/工程配置.h"
