#pragma once

// The words and strokes of exam text: text is split at every space, so that two spaces in
// a row leave an empty word between them (an added word), and a capital letter takes two
// strokes, shift and its key.

#include <string>
#include <string_view>
#include <vector>

namespace exam {

// The words of text, split at each space; "" gives no words.
std::vector<std::string> splitWords(std::string_view text);

// Whether a unit is an upper-case letter (one whose lower case differs), by the app's own
// case tables: "İ" and "I" are capitals, "." and "5" are not.
bool isCapital(const std::string& unit);

// The keys it takes to type text: each unit one, a capital two.
int strokesOf(std::string_view text);

}  // namespace exam
