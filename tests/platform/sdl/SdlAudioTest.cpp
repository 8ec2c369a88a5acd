// The cues through SDL's audio: what reaches the output is the cue's own samples, the
// right key's and the wrong key's one after the other; without a device nothing fails and
// the log says so once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/Cues.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    // The pointer to the name is kept, not a copy, so the name must outlive the object; the
    // earlier value is copied because setenv may overwrite what getenv returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // An empty before_ stands for a variable that was not set, so it is removed rather than
        // left behind as an empty string.
        if (before_.empty()) {
            unsetenv(name_);
        } else {
            setenv(name_, before_.c_str(), 1);
        }
    }

  private:
    const char* name_;
    std::string before_;
};

// Polls for at most 200 × 10 ms, about two seconds, and returns either way, so the caller has to
// check ready() itself.
void waitUntilReady(sdl::SdlAudio& audio) {
    for (int i = 0; i < 200 && !audio.ready(); ++i) std::this_thread::sleep_for(10ms);
}

// Reads the file as raw floats in the machine's byte order. Bytes short of a whole float at the
// end are dropped: 10 bytes give 2 samples. A file that cannot be opened gives an empty vector.
std::vector<float> floatsIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(samples.size() * sizeof(float)),
              reinterpret_cast<char*>(samples.data()));
    return samples;
}

// Where the first count samples of cue begin in samples, or npos.
size_t findCue(const std::vector<float>& samples, engine::Cue cue, size_t from = 0) {
    const std::vector<float> own = engine::cueSamples(cue, 48000);
    const auto start = own.begin() + 1;  // the first sample is 0, as silence is
    // The 64 values must be equal and adjacent, so resampled, scaled or interleaved output is not
    // found. The index returned counts from the start of samples, not from the offset, and is that
    // of the cue's second sample.
    const auto found =
        std::search(samples.begin() + static_cast<long>(from), samples.end(), start, start + 64);
    return found == samples.end() ? std::string::npos
                                  : static_cast<size_t>(found - samples.begin());
}

TEST(SdlAudio, TheOutputReceivesTheRightCueThenTheWrongOne) {
    TempFolder folder("fqaudio");
    const std::string file = (folder / "audio.raw").string();
    // Both variables are set before SdlAudio is made, since SDL reads them when it opens the
    // device, and they outlive it because they are declared outside the inner block.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file);
    {
        // The block ends audio's life before the file is read back below.
        sdl::SdlAudio audio;
        waitUntilReady(audio);
        ASSERT_TRUE(audio.ready());
        std::vector<std::string> said;
        auto log = [&said](const std::string& line) { said.push_back(line); };
        audio.play(engine::Cue::Right, log);
        std::this_thread::sleep_for(150ms);
        audio.play(engine::Cue::Wrong, log);
        std::this_thread::sleep_for(350ms);
        EXPECT_TRUE(said.empty());
    }
    const std::vector<float> written = floatsIn(file);
    const size_t right = findCue(written, engine::Cue::Right);
    ASSERT_NE(right, std::string::npos);
    // Searching from the right cue's place means a wrong cue written earlier would not count.
    const size_t wrong = findCue(written, engine::Cue::Wrong, right);
    ASSERT_NE(wrong, std::string::npos);
    EXPECT_GT(wrong, right);
    EXPECT_GT(*std::max_element(written.begin(), written.end()), 0.1f);
}

TEST(SdlAudio, WithoutADeviceCuesAreDroppedAndTheLogSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    sdl::SdlAudio audio;
    std::vector<std::string> said;
    auto log = [&said](const std::string& line) { said.push_back(line); };
    // The failure may surface only some time after construction, so cues are played until the
    // first line is logged, for about a second at most.
    for (int i = 0; i < 200 && said.empty(); ++i) {
        audio.play(engine::Cue::Wrong, log);
        std::this_thread::sleep_for(5ms);
    }
    // Two more cues after that line show it is not repeated: said must still hold one entry.
    audio.play(engine::Cue::Right, log);
    audio.play(engine::Cue::Wrong, log);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("audio"), std::string::npos);
    EXPECT_FALSE(audio.ready());
}

}  // namespace
