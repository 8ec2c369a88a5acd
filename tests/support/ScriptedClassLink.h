#pragma once

// A stand-in for the class server's link: keeps each request and answers it only when
// the test says how.

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "classroom/ClassLink.h"

namespace testing_support {

class ScriptedClassLink final : public classroom::ClassLink {
  public:
    void post(const classroom::Request& request,
              std::function<void(const classroom::Reply&)> done) override {
        requests.push_back(request);
        waiting_.push_back(std::move(done));
    }
    void poll() override {
        std::vector<std::pair<std::function<void(const classroom::Reply&)>, classroom::Reply>> due;
        while (!answers_.empty() && !waiting_.empty()) {
            due.emplace_back(std::move(waiting_.front()), std::move(answers_.front()));
            waiting_.pop_front();
            answers_.pop_front();
        }
        for (auto& [done, reply] : due) done(reply);
    }
    bool waiting() const override { return !waiting_.empty(); }

    // The answer to the oldest request not yet answered, handed over at the next poll.
    void answer(classroom::Reply reply) { answers_.push_back(std::move(reply)); }

    std::vector<classroom::Request> requests;

  private:
    std::deque<std::function<void(const classroom::Reply&)>> waiting_;
    std::deque<classroom::Reply> answers_;
};

}  // namespace testing_support
