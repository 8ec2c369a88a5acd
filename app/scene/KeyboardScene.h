#pragma once

// The typing screen's on-screen keyboards.

#include "engine/Object.h"

class GameMenu;

namespace sceneParts {

// Builds the keyboard holder with the main and shift-group panels, and the digit
// panel, under the typing screen's object; wires the menu's fields for them and lists
// every key cell in menu.buttonCellList in row order.
void buildKeyboards(engine::Object& gameMenuObject, GameMenu& menu);

// Builds the hands picture with the finger's name and the colours' legend beside the
// space bar of either keyboard panel, and wires menu.fingerGuide.
void buildFingerGuide(engine::Object& gameMenuObject, GameMenu& menu);

// Builds the object that follows the level for the hands and the keys; it is placed after
// the exercise in the tree, so that it sees each key in the frame that judges it.
void buildFingerFollower(engine::Object& top, GameMenu& menu);

}  // namespace sceneParts
