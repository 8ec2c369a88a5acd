#pragma once

// Waits of a preference store short enough that a test on a locked or failing file takes
// no real time: a lock is waited for a millisecond, at opening too, and a failed read is
// tried again at once.

#include <chrono>

#include "engine/SqlitePrefs.h"

inline constexpr engine::StoreWaits kQuickStoreWaits{
    std::chrono::milliseconds(1), std::chrono::milliseconds(0), std::chrono::milliseconds(1)};
