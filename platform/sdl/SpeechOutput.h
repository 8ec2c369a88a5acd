#pragma once

// The spoken guide's voice. On the desktop, espeak-ng's Turkish voice on a thread of its
// own: the main thread only hands over the latest text, which cuts the one being said,
// and never waits for the engine (its start takes a while). In a page, the browser's
// speech synthesis with a Turkish voice where it has one, and the page's live region,
// which screen readers read, whether the voice is on or not.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdl {

class SpeechOutput {
  public:
    SpeechOutput();
    ~SpeechOutput();
    SpeechOutput(const SpeechOutput&) = delete;
    SpeechOutput& operator=(const SpeechOutput&) = delete;

    void announce(const std::string& text, bool spoken);

    // Speaks text into samples (22,050 a second, mono, 16 bits) instead of the speakers;
    // empty where there is no speech engine. For the tests.
    static std::vector<short> render(const std::string& text);

  private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace sdl
