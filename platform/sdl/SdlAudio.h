#pragma once

// The app's cues through SDL's audio. The output is opened at the first cue, beside the
// main thread where there are threads (a sound server can take a while to answer), so
// neither the key nor its frame waits for it; cues asked for while it opens are dropped.
// A new cue cuts the one still playing. Without an audio device the cues are dropped,
// after one line in the log.

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/Cues.h"

namespace sdl {

class SdlAudio {
  public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // log receives the one line said when no output can be opened.
    void play(engine::Cue cue, const std::function<void(const std::string&)>& log);
    // Whether the output has been opened (starting to open it if not yet); false while it
    // opens and when there is none.
    bool ready();

  private:
    struct Output {
        unsigned device = 0;  // SDL_AudioDeviceID; 0 when none could be opened
        std::string error;
        std::vector<float> right, wrong;
    };
    static Output open();
    static Output openOutput();
    // Takes the opened output once it is there; false while it still opens.
    bool opened(const std::function<void(const std::string&)>& log);
    void close();

    std::future<Output> opening_;
    Output output_;
    bool tried_ = false;
};

}  // namespace sdl
