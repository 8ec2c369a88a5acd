#pragma once

// The wait screen's pictures.

#include <vector>

#include "engine/Ui.h"

namespace sceneParts {

// The five wait-screen pictures in the layout 'F' or 'Q': 0 home row, 1 top row, 2 bottom
// row, 3 upper and lower case, 4 digits. They live as long as the program.
const std::vector<const engine::Picture*>& categoryPictures(char layout = 'F');

}  // namespace sceneParts
