#include "platform/sdl/SpeechOutput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef FQ_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#endif

namespace sdl {

#ifdef __EMSCRIPTEN__

// The page's glue (web/fqtype-page.js) sets the live region's text and speaks it.
EM_JS(void, pageAnnounce, (const char* text, int spoken), {
    if (Module.fqtypeAnnounce) Module.fqtypeAnnounce(UTF8ToString(text), spoken != 0);
});

struct SpeechOutput::Worker {};
SpeechOutput::SpeechOutput() = default;
SpeechOutput::~SpeechOutput() = default;

void SpeechOutput::announce(const std::string& text, bool spoken) {
    pageAnnounce(text.c_str(), spoken ? 1 : 0);
}

std::vector<short> SpeechOutput::render(const std::string&) {
    return {};
}

#elif defined(FQ_HAVE_ESPEAK)

struct SpeechOutput::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::string> next;
    bool stopping = false;
    std::thread thread{[this] { run(); }};

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }

    void run() {
        bool ready = false;
        bool tried = false;
        for (;;) {
            std::string text;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || next.has_value(); });
                if (stopping) break;
                text = std::move(*next);
                next.reset();
            }
            if (!tried) {
                tried = true;
                ready = espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, 0) > 0 &&
                        espeak_SetVoiceByName("tr") == EE_OK;
            }
            if (!ready) continue;
            espeak_Cancel();
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, nullptr);
        }
        if (ready) {
            espeak_Cancel();
            espeak_Terminate();
        }
    }
};

SpeechOutput::SpeechOutput() = default;
SpeechOutput::~SpeechOutput() = default;

void SpeechOutput::announce(const std::string& text, bool spoken) {
    if (!spoken) return;
    if (!worker_) worker_ = std::make_unique<Worker>();
    {
        std::lock_guard lock(worker_->mutex);
        worker_->next = text;
    }
    worker_->wake.notify_one();
}

namespace {
std::vector<short>* rendering = nullptr;
int collect(short* samples, int count, espeak_EVENT*) {
    if (samples != nullptr && rendering != nullptr)
        rendering->insert(rendering->end(), samples, samples + count);
    return 0;
}
}  // namespace

std::vector<short> SpeechOutput::render(const std::string& text) {
    std::vector<short> samples;
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) <= 0) return samples;
    if (espeak_SetVoiceByName("tr") == EE_OK) {
        rendering = &samples;
        espeak_SetSynthCallback(collect);
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     nullptr);
        espeak_Synchronize();
        rendering = nullptr;
    }
    espeak_Terminate();
    return samples;
}

#else

struct SpeechOutput::Worker {};
SpeechOutput::SpeechOutput() = default;
SpeechOutput::~SpeechOutput() = default;
void SpeechOutput::announce(const std::string&, bool) {}
std::vector<short> SpeechOutput::render(const std::string&) {
    return {};
}

#endif

}  // namespace sdl
