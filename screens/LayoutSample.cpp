/*
 * Polls the stored layout each frame and rewrites the card's key letters only when it has changed.
 */
#include "screens/LayoutSample.h"

#include <algorithm>

#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "progress/PhysicalKeys.h"

void LayoutSample::refresh() {
    const std::string layout = engine::runtime().prefs->getString(storedKeys::keyboardSelect);
    if (layout == seenLayout_) return;
    seenLayout_ = layout;
    std::string shown;
    size_t start = 0;
    while (start <= fKeys.size()) {
        // Past the last space find gives npos; clamped to the size, it makes start overshoot and
        // end the loop.
        const size_t end = std::min(fKeys.find(' ', start), fKeys.size());
        if (!shown.empty()) shown += ' ';
        shown += progress::entryOn(fKeys.substr(start, end - start), layout == "Q" ? 'Q' : 'F');
        start = end + 1;
    }
    sample->setText(shown);
}
