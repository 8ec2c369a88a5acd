/*
 * Translates between a character shown in either layout and the F-layout upper-case name of its
 * key, using tables built once, on first use.
 */
#include "progress/PhysicalKeys.h"

#include "content/CharacterTables.h"

namespace progress {
namespace {

struct Tables {
    StringMap upperLower, lowerUpper, qToF, fToQ;
    Tables() {
        const StringList upper = upperLetterEntries();
        const StringList lower = lowerLetterEntries();
        // Entries are paired by index, so the lower list must match the upper one in order and be
        // at least as long.
        for (size_t i = 0; i < upper.size(); ++i) {
            upperLower.add(upper[i], lower[i]);
            lowerUpper.add(lower[i], upper[i]);
        }
        for (const auto& [q, f] : qfKeyPositionPairs()) {
            qToF.add(q, f);
            fToQ.add(f, q);
        }
    }
};

const Tables& tables() {
    static const Tables built;
    return built;
}

}  // namespace

std::string physicalKeyOf(const std::string& shown, char layout) {
    const Tables& t = tables();
    std::string onF = shown;
    if (layout == 'Q') {
        // A character with no counterpart keeps its own name.
        if (auto mapped = mapAcrossLayouts(shown, t.qToF, t.upperLower, t.lowerUpper))
            onF = *mapped;
    }
    // Upper case comes from the table; what is not a lower-case entry there passes through
    // unchanged.
    const std::string* upper = t.lowerUpper.find(onF);
    return upper != nullptr ? *upper : onF;
}

std::string entryOn(const std::string& fKey, char layout) {
    if (layout != 'Q') return fKey;
    const Tables& t = tables();
    return mapAcrossLayouts(fKey, t.fToQ, t.upperLower, t.lowerUpper).value_or(fKey);
}

}  // namespace progress
