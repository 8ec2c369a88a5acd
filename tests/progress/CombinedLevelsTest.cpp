/*
 * Plays short levels with chosen key times into one LevelRecorder and checks the single level that
 * CombinedLevels makes of them. The recorder is used again for each level, so a level has to be
 * added before the next one is played.
 */
#include "progress/CombinedLevels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records a level of text typed right, one key a second from start (seconds).
void play(progress::LevelRecorder& recorder, const std::string& text, double start,
          char layout = 'F') {
    recorder.begin("zayifTuslar", 0, layout, false);
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string key(1, text[i]);
        recorder.judge(key, key, start + static_cast<double>(i));
    }
    recorder.finish(0);
}

TEST(CombinedLevels, TimesRunAcrossThePausesBetweenLevelsAndALayoutChangeBeginsAnew) {
    progress::LevelRecorder recorder;
    progress::CombinedLevels lines;
    play(recorder, "AAA", 10);  // keys at 10, 11, 12
    lines.add(recorder);
    play(recorder, "KK", 20);  // keys at 20, 21
    lines.add(recorder);
    ASSERT_EQ(lines.count(), 2u);
    const progress::PlayedLevel& both = lines.level();
    EXPECT_EQ(both.total, 5);
    EXPECT_EQ(both.right, 5);
    // From the first key at 10 to the last at 21: 2 seconds in the first level, 8 between the
    // levels and 1 in the second.
    EXPECT_FLOAT_EQ(both.seconds, 11);
    ASSERT_EQ(both.keys.size(), 5u);
    EXPECT_FLOAT_EQ(both.keys[3].sincePrevious, 8);  // from 12 to 20
    EXPECT_FLOAT_EQ(both.keys[4].sincePrevious, 1);

    play(recorder, "LL", 30, 'Q');
    lines.add(recorder);
    EXPECT_EQ(lines.count(), 1u);
    EXPECT_EQ(lines.level().total, 2);
    EXPECT_EQ(lines.level().layout, 'Q');
    EXPECT_FLOAT_EQ(lines.level().seconds, 1);
}

}  // namespace
