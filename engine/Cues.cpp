#include "engine/Cues.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A sine that starts at once and dies away: attack, then an exponential decay, so that
// neither end clicks on its own.
struct Tone {
    float frequency;  // Hz
    float seconds;    // length
    float decay;      // time constant of the fade, seconds
    float loudness;   // peak, 0..1
    float overtone;   // share of the second harmonic, which gives a click its edge
};

constexpr Tone kRight{1760, 0.045f, 0.012f, 0.35f, 0.3f};
constexpr Tone kWrong{196, 0.18f, 0.07f, 0.45f, 0.15f};
constexpr float kAttackSeconds = 0.002f;

}  // namespace

std::vector<float> cueSamples(Cue cue, int sampleRate) {
    const Tone& tone = cue == Cue::Right ? kRight : kWrong;
    if (sampleRate <= 0) return {};
    const int count = static_cast<int>(tone.seconds * static_cast<float>(sampleRate));
    std::vector<float> samples(static_cast<size_t>(count));
    const float step = 1.0f / static_cast<float>(sampleRate);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * step;
        const float attack = std::min(1.0f, t / kAttackSeconds);
        // The last millisecond fades to nothing, whatever the decay left.
        const float tail = std::min(1.0f, (tone.seconds - t) / 0.001f);
        const float envelope = attack * std::exp(-t / tone.decay) * tail;
        const float phase = 2 * std::numbers::pi_v<float> * tone.frequency * t;
        const float wave =
            (1 - tone.overtone) * std::sin(phase) + tone.overtone * std::sin(2 * phase);
        samples[static_cast<size_t>(i)] = tone.loudness * envelope * wave;
    }
    return samples;
}

}  // namespace engine
