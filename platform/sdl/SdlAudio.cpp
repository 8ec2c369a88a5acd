/*
 * Opens one output device in a task of its own and queues ready-made samples to it. play() and
 * ready() both go through opened(), which starts the task and later moves its result from opening_
 * to output_. The task works on a local Output and touches no member, so none of them needs a
 * lock.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <chrono>

#include "engine/Concurrency.h"

namespace sdl {

SdlAudio::Output SdlAudio::open() {
    Output output = openOutput();
#ifndef FQ_SINGLE_THREADED
    // The open ran on a thread that SDL did not make: what SDL keeps for it (its error
    // text) is freed here, as SDL does for its own threads when they end.
    SDL_TLSCleanup();
#endif
    return output;
}

SdlAudio::Output SdlAudio::openOutput() {
    Output output;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        output.error = std::string("no audio: ") + SDL_GetError();
        return output;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from the one wanted; SDL converts format and channels itself. The
    // cues are therefore made for obtained.freq, say 44100, and stay mono floats.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        output.error = std::string("no audio output: ") + SDL_GetError();
        // close() skips a device of 0, so the subsystem started above has to be stopped here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return output;
    }
    output.device = device;
    output.right = engine::cueSamples(engine::Cue::Right, obtained.freq);
    output.wrong = engine::cueSamples(engine::Cue::Wrong, obtained.freq);
    SDL_PauseAudioDevice(device, 0);
    return output;
}

bool SdlAudio::opened(const std::function<void(const std::string&)>& log) {
    // Set once and not cleared, so a failed open is not tried again.
    if (!tried_) {
        tried_ = true;
        opening_ = std::async(engine::besideMainThread, &SdlAudio::open);
    }
    if (opening_.valid()) {
        // A deferred open (a build without threads) runs here, at once.
        if (opening_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            return false;
        }
        // get() leaves the future invalid: later calls skip this block, and the error is logged at
        // most once.
        output_ = opening_.get();
        if (output_.device == 0 && log) log(output_.error);
    }
    return output_.device != 0;
}

bool SdlAudio::ready() {
    return opened({});
}

void SdlAudio::play(engine::Cue cue, const std::function<void(const std::string&)>& log) {
    if (!opened(log)) return;
    const std::vector<float>& samples = cue == engine::Cue::Right ? output_.right : output_.wrong;
    SDL_ClearQueuedAudio(output_.device);
    SDL_QueueAudio(output_.device, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof(float)));
}

void SdlAudio::close() {
    // Waits for an open still under way, whose device would otherwise stay open.
    if (opening_.valid()) output_ = opening_.get();
    if (output_.device != 0) {
        SDL_CloseAudioDevice(output_.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        output_.device = 0;
    }
}

SdlAudio::~SdlAudio() {
    close();
}

}  // namespace sdl
