#pragma once

// Named repeating timers on the app clock. Each belongs to an owner; a name is unique
// per owner. They run on the main thread, once a frame, in the order they were started.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Timers {
  public:
    // Starts a timer that first fires firstDelay seconds from now, then every period.
    void start(const void* owner, const std::string& name, float now, float firstDelay,
               float period, std::function<void()> call);
    // Cancels the owner's timer of that name; one that is not running is ignored.
    void cancel(const void* owner, const std::string& name);
    void cancelAll(const void* owner);
    bool running(const void* owner, const std::string& name) const;

    // Fires every timer that is due at now, each at most once.
    void advance(float now);
    std::optional<float> nextDeadline() const;

  private:
    struct Timer {
        long id;
        const void* owner;
        std::string name;
        float due;
        float period;
        std::function<void()> call;
    };
    std::vector<Timer> timers_;
    long nextId_ = 1;
};

}  // namespace engine
