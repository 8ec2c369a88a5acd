/*
 * Cuts a list of chart points into at most a given number of consecutive ranges with spanBegin and
 * merges each range into one span of means and extremes.
 */
#include "progress/ChartSpans.h"

#include <algorithm>

namespace progress {

std::vector<ChartSpan> spansOf(const std::vector<ChartPoint>& points, size_t most) {
    std::vector<ChartSpan> spans;
    if (points.empty() || most == 0) return spans;
    const size_t count = std::min(points.size(), most);
    spans.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // Ten points in four spans are cut at 0, 2, 5, 7 and 10. As count is at most the number of
        // points, no range is empty, which points[end - 1] and the division by end - begin rely
        // on.
        const size_t begin = spanBegin(i, points.size(), count);
        const size_t end = spanBegin(i + 1, points.size(), count);
        ChartSpan span{points[begin].x,
                       points[end - 1].lastX,
                       points[begin].firstLevelI,
                       points[begin].lastLevelI,
                       begin,
                       end,
                       std::nullopt,
                       0};
        double speeds = 0;
        double accuracies = 0;
        int measured = 0;
        for (size_t j = begin; j < end; ++j) {
            if (points[j].cpm) {
                speeds += *points[j].cpm;
                ++measured;
            }
            accuracies += points[j].accuracy;
            span.firstLevelI = std::min(span.firstLevelI, points[j].firstLevelI);
            span.lastLevelI = std::max(span.lastLevelI, points[j].lastLevelI);
        }
        // Points without a speed are left out of the divisor, so they don't pull the mean down.
        if (measured > 0) span.cpm = static_cast<float>(speeds / measured);
        span.accuracy = static_cast<float>(accuracies / static_cast<double>(end - begin));
        spans.push_back(span);
    }
    return spans;
}

}  // namespace progress
