/*
 * Joins whole passages, going round from the chosen one, into an exam's text, and picks the
 * passage to offer next.
 */
#include "exam/PassageRun.h"

#include "content/ExamPassages.h"

namespace exam {

PassageRun passageRun(int first, int minutes) {
    PassageRun run;
    const auto passages = content::examPassages();
    const int count = static_cast<int>(passages.size());
    if (count == 0) return run;
    if (first < 0 || first >= count) first = 0;
    // Three minutes ask for 3 x 1000 = 3000; the loop's bound of count keeps a passage from being
    // joined twice.
    const size_t enough = static_cast<size_t>(minutes) * kMostStrokesAMinute;
    for (int i = 0; i < count && run.text.size() < enough; ++i) {
        const int index = (first + i) % count;
        if (!run.text.empty()) run.text += ' ';
        run.text += passages[static_cast<size_t>(index)].text;
        run.passages.push_back(index);
    }
    return run;
}

int nextUntypedPassage(const std::set<int>& typed, std::optional<int> lastTyped) {
    const int count = static_cast<int>(content::examPassages().size());
    for (int i = 0; i < count; ++i) {
        if (typed.count(i) == 0) return i;
    }
    // The test for no passages also guards the remainder below from dividing by zero.
    if (!lastTyped || count == 0) return 0;
    return (*lastTyped + 1) % count;
}

}  // namespace exam
