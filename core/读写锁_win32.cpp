// The reader/writer lock on Windows: an SRWLOCK kept in the class's one word.
#include <windows.h>
#include "core/读写锁.h"

static_assert(sizeof(SRWLOCK) == sizeof(void*), "an SRWLOCK is one pointer");

namespace {
PSRWLOCK 系统锁(void*& 字) noexcept { return reinterpret_cast<PSRWLOCK>(&字); }
}  // namespace

void 读写锁::lock() noexcept { AcquireSRWLockExclusive(系统锁(锁_)); }
void 读写锁::unlock() noexcept { ReleaseSRWLockExclusive(系统锁(锁_)); }
void 读写锁::lock_shared() noexcept { AcquireSRWLockShared(系统锁(锁_)); }
void 读写锁::unlock_shared() noexcept { ReleaseSRWLockShared(系统锁(锁_)); }
