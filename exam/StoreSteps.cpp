/*
 * Joins the migrations of History and ExamHistory into one list sorted by version.
 */
#include "exam/StoreSteps.h"

#include <algorithm>

#include "exam/ExamHistory.h"
#include "progress/History.h"

namespace exam {

std::vector<engine::Migration> storeSteps() {
    std::vector<engine::Migration> steps = progress::History::migrations();
    for (engine::Migration& step : exam::ExamHistory::migrations())
        steps.push_back(std::move(step));
    // Stable, so steps with the same version keep the order they were added in, those of
    // progress::History first.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const engine::Migration& a, const engine::Migration& b) {
                         return a.version < b.version;
                     });
    return steps;
}

}  // namespace exam
