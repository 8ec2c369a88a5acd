#pragma once

// The student's class: joining it on its server, leaving it, and sending the outbox of
// the history in use in batches whenever the server can be reached, waiting longer after
// each failure (1 s doubling to 5 min). Rows leave the outbox only once the server's answer
// names them as accepted. Without a class it does nothing at all.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "classroom/ClassLink.h"

namespace engine {
class Runtime;
}
namespace progress {
class History;
}

namespace classroom {

class ClassSync {
  public:
    inline static ClassSync* Instance = nullptr;  // set by main(); may be null

    static constexpr size_t batchSize = 50;
    static constexpr float firstWait = 1;
    static constexpr float longestWait = 300;
    // How often an answer is looked for while a request waits.
    static constexpr float answerPoll = 0.1f;

    ClassSync(engine::Runtime& runtime, ClassLink& link);
    ~ClassSync();
    ClassSync(const ClassSync&) = delete;
    ClassSync& operator=(const ClassSync&) = delete;

    // Whether the profile in use is in a class (its store holds a token).
    bool joined() const;
    std::string className() const;
    // The Unix seconds of the last batch the server accepted, 0 for none.
    long long lastSent() const;

    // Asks the server at address for a place in the class of code under name; done gets
    // "" on success, else what went wrong, for the user.
    void join(const std::string& address, const std::string& code, const std::string& name,
              std::function<void(const std::string& problem)> done);
    // Joins as --server, --join and --name ask, unless the profile is in that class
    // already; the user is told how it went.
    void joinAtStart(const std::string& address, const std::string& code, const std::string& name);
    // Forgets the class; what waits in the outbox stays there.
    void leave();

    // Makes a history send its levels through the outbox while joined.
    void serve(progress::History& history);
    // The same for another record kept beside the levels (the exams): its hooks, asked
    // inside the transaction that records it and called after.
    void serve(std::function<bool()>& sendsToClass, std::function<void()>& onChange);
    // Something was added to the outbox: sends it at once unless the server is being
    // waited for.
    void sendSoon();

    // Seconds until the next try after a failure; 0 while the server answers.
    float currentWait() const { return wait_; }

  private:
    void sendNext();
    void answered(const std::vector<std::string>& ids, const Reply& reply);
    void sendIn(float seconds);
    void watchAnswers();
    void pollAnswers();
    void failed();

    engine::Runtime& runtime_;
    ClassLink& link_;
    bool sending_ = false;
    float wait_ = 0;
    bool refusalTold_ = false;
};

}  // namespace classroom
