#pragma once

// The typing screen's on-screen keyboards.

#include "engine/Object.h"

class GameMenu;

namespace sceneParts {

// Builds the keyboard holder with the main and shift-group panels, and the digit
// panel, under the typing screen's object; wires the menu's fields for them and lists
// every key cell in menu.buttonCellList in row order.
void buildKeyboards(engine::Object& gameMenuObject, GameMenu& menu);

}  // namespace sceneParts
