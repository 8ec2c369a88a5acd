#pragma once

// Levels that wait to be written, as a text a later run takes in again (where the store
// keeps what it holds beside its file).

#include <string>
#include <vector>

#include "progress/History.h"

namespace progress {

std::string heldLevelsText(const std::vector<PlayedLevel>& levels);
// The levels of such a text; those of a text of another form are left out.
std::vector<PlayedLevel> heldLevelsFrom(const std::string& text);

}  // namespace progress
