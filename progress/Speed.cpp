/*
 * Turns a played level's length, correct characters and duration into gross and net speeds.
 */
#include "progress/History.h"

namespace progress {

Speed speedOf(const PlayedLevel& level) {
    if (level.total < 2 || level.seconds <= 0) return {};
    const float perMinute = 60.0f / level.seconds;
    // Counts the gaps between characters: 61 characters in 60 seconds give 60 a minute.
    const float gross = static_cast<float>(level.total - 1) * perMinute;
    const float net = gross * static_cast<float>(level.right) / static_cast<float>(level.total);
    return {gross, net, gross / 5, net / 5};
}

}  // namespace progress
