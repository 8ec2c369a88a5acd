#pragma once

// Which stored levels leave a character to type. A level of white space only, or of
// bytes that are no characters at all, would open as a level that takes no key and never
// ends; the list does not open one and the next level passes over it.

#include <cstdint>
#include <optional>
#include <string>

#include "content/OrderedMap.h"

// Whether level, as it is played, has at least one character.
bool hasLetterToType(const std::string& level);

// The first level after the one at index after that has a character to type, if any.
std::optional<int32_t> nextLevelToType(const StringList& levels, int32_t after);
