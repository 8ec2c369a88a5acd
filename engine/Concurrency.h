#pragma once

// How work that can run beside the main thread is launched: on a thread of its own, or,
// in a build without threads (FQ_SINGLE_THREADED, which the build defines for a browser
// page), on the main thread when its result is asked for. Either way the result and any
// exception come through the std::future.

#include <future>

namespace engine {

#ifdef FQ_SINGLE_THREADED
inline constexpr std::launch besideMainThread = std::launch::deferred;
#else
inline constexpr std::launch besideMainThread = std::launch::async;
#endif

}  // namespace engine
