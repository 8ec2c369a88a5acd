#pragma once

// Fades of a group opacity to a target, over a duration, after a delay, with a
// completion action. Several may run on one group side by side; none is ever cancelled.
// Each takes its start value from the group when its delay ends.

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Group;

class Fades {
  public:
    void fade(Group& target, float to, float duration, float delay, float now,
              std::function<void()> done = {});
    // Moves every fade to now; completion actions run in the order the fades end.
    void advance(float now);
    // Drops the fades of a group that is being destroyed; their actions never run.
    void forget(const Group& target);
    // When the next frame is needed: now while a fade runs, else the next start.
    std::optional<float> nextDeadline(float now) const;
    bool empty() const { return fades_.empty(); }
    // The target of the group's fade that began last by now (its delay over), or none
    // while no fade of the group has begun.
    std::optional<float> heading(const Group& target, float now) const;

  private:
    struct Fade {
        Group* target;
        float to;
        float duration;
        float start;
        float from = 0;
        bool started = false;
        std::function<void()> done;
    };
    std::vector<Fade> fades_;
};

}  // namespace engine
