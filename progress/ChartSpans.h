#pragma once

// The chart as it is drawn: at most a given number of spans, each of consecutive chart
// points merged into one, so that the whole of a long history stays in view.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "progress/History.h"

namespace progress {

// A span of consecutive chart points, [firstPoint, endPoint) in the order of the chart:
// the x of its first and last point, the lowest and highest level numbers in it (by
// level, filled only once asked for: History::levelNumbers), the mean of the speeds of
// the points that have one (none when none has) and the mean of their accuracies.
struct ChartSpan {
    int64_t firstX = 0;
    int64_t lastX = 0;
    int firstLevelI = 0;
    int lastLevelI = 0;
    size_t firstPoint = 0;
    size_t endPoint = 0;
    std::optional<float> cpm;
    float accuracy = 0;

    size_t points() const { return endPoint - firstPoint; }
};

// The bounds of span i of count spans over points points: as many points in each as can
// be, the longer spans spread evenly.
inline size_t spanBegin(size_t i, size_t points, size_t count) {
    return i * points / count;
}

// The points merged into at most most spans.
std::vector<ChartSpan> spansOf(const std::vector<ChartPoint>& points, size_t most);

}  // namespace progress
