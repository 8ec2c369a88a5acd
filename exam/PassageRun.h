#pragma once

// Which passages an exam is typed on: the one chosen, then the ones after it in order
// (from the first again after the last), until there is more than the fastest typist
// could type in the time, or every passage is in.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace exam {

// Strokes a minute beyond any typist's, so that a run of passages never ends too soon.
inline constexpr int kMostStrokesAMinute = 1000;

struct PassageRun {
    std::vector<int> passages;  // indices into content::examPassages()
    std::string text;           // their texts joined by single spaces
};

PassageRun passageRun(int first, int minutes);

// The passage to type when the student lets the app choose: the first one not typed yet,
// or when all have been typed, the one after the last typed.
int nextUntypedPassage(const std::set<int>& typed, std::optional<int> lastTyped);

}  // namespace exam
