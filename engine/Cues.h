#pragma once

// The app's sounds: a soft click for a right key and a low tone for a wrong one. They
// are made here, as samples, so that every backend plays the same sound and no sound
// file is shipped; a backend plays them through its own audio output.

#include <vector>

namespace engine {

enum class Cue { Right, Wrong };

// The cue's samples: mono, floats in [-1, 1], at sampleRate samples a second.
std::vector<float> cueSamples(Cue cue, int sampleRate);

}  // namespace engine
