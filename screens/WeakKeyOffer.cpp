/*
 * Runs every frame but rebuilds the card only when the history, the chosen layout or the store in
 * use has changed since the last reading. Until enough keys have been judged the card is locked
 * and shows the count so far; after that it lists up to four weak keys.
 */
#include "screens/WeakKeyOffer.h"

#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "progress/History.h"
#include "progress/PhysicalKeys.h"
#include "progress/WeakKeyLesson.h"
#include "screens/StoreFollower.h"

void WeakKeyOffer::refresh() {
    progress::History* history = progress::History::Instance;
    const uint64_t changes = history != nullptr ? history->changeCount() : 0;
    const std::string layout = engine::runtime().prefs->getString(storedKeys::keyboardSelect);
    const uint64_t store = screens::storeReplacements();
    // The first call gets past this because seenChanges_ starts at UINT64_MAX, a count that no
    // history has reached.
    if (changes == seenChanges_ && layout == seenLayout_ && store == seenStore_) return;
    seenChanges_ = changes;
    seenStore_ = store;
    seenLayout_ = layout;

    const int64_t judged = history != nullptr ? history->judgedKeys() : 0;
    const bool offered = judged >= progress::weakKeyLessonAfterKeys;
    button->interactable = offered;
    // Dimmed while locked, but never so far that its texts are hard to read.
    group->opacity = offered ? 1.0f : 0.85f;
    if (!offered) {
        description->setText(std::to_string(progress::weakKeyLessonAfterKeys) +
                             " tuştan sonra açılır (" + std::to_string(judged) + "/" +
                             std::to_string(progress::weakKeyLessonAfterKeys) + ")");
        sample->setText("? ? ?");
        return;
    }
    description->setText("En çok zorlandığın tuşlarla yeni satırlar");
    // Reaching this line with a history relies on weakKeyLessonAfterKeys being above zero, since
    // without one judged is 0. The figures of both layouts are joined, so a key can be weak
    // through typing on either.
    std::vector<progress::KeyStat> stats = history->keyStats('F');
    const std::vector<progress::KeyStat> onQ = history->keyStats('Q');
    stats.insert(stats.end(), onQ.begin(), onQ.end());
    std::string shown;
    for (const progress::WeakKey& key : progress::weakestKeys(stats, 4)) {
        if (!shown.empty()) shown += ' ';
        // A stored layout other than "Q", an empty one included, counts as F.
        shown += progress::entryOn(key.key, layout == "Q" ? 'Q' : 'F');
    }
    sample->setText(shown.empty() ? "—" : shown);
}
