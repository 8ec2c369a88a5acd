/*
 * Compiles one of three bodies for the same class: a call into the page's script under emscripten,
 * a worker thread driving espeak-ng when FQ_HAVE_ESPEAK is defined, or stubs that do nothing. With
 * espeak-ng, announce() loads the library on first need, starts the worker and leaves text in a
 * one-place mailbox guarded by a mutex. render() bypasses the worker and runs the engine on the
 * caller's thread from start to termination.
 */
#include "platform/sdl/SpeechOutput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef FQ_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>

#include "engine/Runtime.h"
#include "engine/SharedLibrary.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#endif

namespace sdl {

#ifdef __EMSCRIPTEN__

// The page's glue (web/fqtype-page.js) sets the live region's text and speaks it.
EM_JS(void, pageAnnounce, (const char* text, int spoken), {
    if (Module.fqtypeAnnounce) Module.fqtypeAnnounce(UTF8ToString(text), spoken ? true : false);
});

// Empty, but complete before the destructor below, which unique_ptr needs to delete a Worker.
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

namespace {

// The functions of espeak-ng that the guide uses. The library and its audio output are
// loaded at the first text spoken, so that a start with the guide off never maps them.
#define FQ_ESPEAK_FUNCTIONS(X)                   \
    X(initialize, espeak_Initialize)             \
    X(setVoiceByName, espeak_SetVoiceByName)     \
    X(setSynthCallback, espeak_SetSynthCallback) \
    X(synth, espeak_Synth)                       \
    X(synchronize, espeak_Synchronize)           \
    X(cancel, espeak_Cancel)                     \
    X(terminate, espeak_Terminate)

struct Espeak {
    engine::SharedLibrary library{"libespeak-ng.so.1"};
    FQ_ESPEAK_FUNCTIONS(FQ_LIBRARY_MEMBER)

    Espeak() { FQ_ESPEAK_FUNCTIONS(FQ_LIBRARY_FIND) }
};

// The library once it has loaded; null, with the reason logged once, when it cannot be.
const Espeak* loadedEspeak() {
    static const Espeak loaded;
    // Evaluated once, so a failed load is neither retried nor logged again, even if no runtime was
    // current to take the message.
    static const bool available = [] {
        if (loaded.library.available()) return true;
        if (engine::Runtime::hasCurrent())
            engine::runtime().logError(loaded.library.error() + ": the spoken guide is silent");
        return false;
    }();
    return available ? &loaded : nullptr;
}

}  // namespace

struct SpeechOutput::Worker {
    explicit Worker(const Espeak& library) : espeak(library) {}

    const Espeak& espeak;
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::string> next;
    bool stopping = false;
    // Declared last: the thread starts during construction and run() uses the members above at
    // once.
    std::thread thread{[this] { run(); }};

    ~Worker() {
        {
            // Set under the mutex, so that the worker cannot miss it between testing its condition
            // and going to sleep.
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
                // The lock covers only taking the text out, so announce() is not held up by the
                // slow engine calls below.
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || next.has_value(); });
                // Stopping wins over a waiting text, which is dropped unsaid.
                if (stopping) break;
                text = std::move(*next);
                next.reset();
            }
            if (!tried) {
                tried = true;
                ready = espeak.initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, 0) > 0 &&
                        espeak.setVoiceByName("tr") == EE_OK;
            }
            // After a failed start the loop goes on emptying the mailbox in silence until it is
            // stopped.
            if (!ready) continue;
            espeak.cancel();
            // The size counts the terminating null byte: "ev" is passed as 3.
            espeak.synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, nullptr);
        }
        if (ready) {
            espeak.cancel();
            espeak.terminate();
        }
    }
};

SpeechOutput::SpeechOutput() = default;
SpeechOutput::~SpeechOutput() = default;

void SpeechOutput::announce(const std::string& text, bool spoken) {
    if (!spoken) return;
    if (!worker_) {
        const Espeak* espeak = loadedEspeak();
        if (espeak == nullptr) return;
        worker_ = std::make_unique<Worker>(*espeak);
    }
    {
        std::lock_guard lock(worker_->mutex);
        // Replaces a text not yet taken: with "a" then "b" announced before the worker wakes, only
        // "b" is spoken.
        worker_->next = text;
    }
    worker_->wake.notify_one();
}

namespace {
std::vector<short>* rendering = nullptr;
int collect(short* samples, int count, espeak_EVENT*) {
    if (samples != nullptr && rendering != nullptr)
        rendering->insert(rendering->end(), samples, samples + count);
    // Zero tells espeak-ng to continue the synthesis.
    return 0;
}
}  // namespace

std::vector<short> SpeechOutput::render(const std::string& text) {
    std::vector<short> samples;
    const Espeak* espeak = loadedEspeak();
    if (espeak == nullptr) return samples;
    if (espeak->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) <= 0) return samples;
    if (espeak->setVoiceByName("tr") == EE_OK) {
        rendering = &samples;
        espeak->setSynthCallback(collect);
        espeak->synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                      nullptr);
        // Waits for the synthesis to finish, so that collect() has its last samples before the
        // pointer to this local vector is cleared.
        espeak->synchronize();
        rendering = nullptr;
    }
    espeak->terminate();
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
