// The cues' samples: audible, within range, quiet at both ends, and the right key's click
// unlike the wrong key's tone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Cues.h"

namespace {

float peak(const std::vector<float>& samples) {
    float most = 0;
    for (float sample : samples) most = std::max(most, std::fabs(sample));
    return most;
}

// Sign changes a second: twice the frequency of a plain tone.
double crossingsPerSecond(const std::vector<float>& samples, int rate) {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    return crossings * static_cast<double>(rate) / static_cast<double>(samples.size());
}

TEST(Cues, EachIsAudibleInRangeAndStartsAndEndsQuietly) {
    for (int rate : {22050, 44100, 48000}) {
        for (engine::Cue cue : {engine::Cue::Right, engine::Cue::Wrong}) {
            const std::vector<float> samples = engine::cueSamples(cue, rate);
            ASSERT_GT(samples.size(), 100u);
            EXPECT_GT(peak(samples), 0.1f);
            EXPECT_LE(peak(samples), 1.0f);
            // No click at either end: the first and last samples are near silence.
            EXPECT_LT(std::fabs(samples.front()), 0.05f);
            EXPECT_LT(std::fabs(samples.back()), 0.05f);
        }
    }
    EXPECT_TRUE(engine::cueSamples(engine::Cue::Right, 0).empty());
}

TEST(Cues, TheWrongKeysToneIsLowerAndLongerThanTheRightKeysClick) {
    const int rate = 48000;
    const std::vector<float> right = engine::cueSamples(engine::Cue::Right, rate);
    const std::vector<float> wrong = engine::cueSamples(engine::Cue::Wrong, rate);
    EXPECT_GT(wrong.size(), 2 * right.size());
    EXPECT_GT(crossingsPerSecond(right, rate), 4 * crossingsPerSecond(wrong, rate));
}

}  // namespace
