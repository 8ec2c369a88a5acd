#pragma once

// Where the keys go while an exam screen is in front: the routing of the on-screen key
// cells and of the physical keyboard's reader hands them here, and the back key asks here
// first. Each answers false (and does nothing) while no exam screen takes them.

#include <string>

#include "engine/Object.h"

namespace examKeys {

// Whether an exam screen takes the on-screen keys, and a key it takes ("back" erases).
bool takesKey();
void keyDown(const std::string& key);

// Whether an exam screen takes a unit typed on the physical keyboard, and such a unit
// ("\b" for Backspace, "\r" for Enter).
bool takesTyped(const std::string& unit);
void typed(const std::string& unit);

// Whether the key cell at object edits exam text, so that its back key is in use.
bool editsText(const engine::Object& object);

// Puts the on-screen keyboard, every key with shift, in area for exam text, or while a
// physical keyboard is used shows physicalHint instead.
void showKeyboardIn(engine::Object& area, engine::Object* physicalHint);

// Whether any exam screen is shown.
bool anyShown();
// The back key while an exam screen, or the exams' panel on the progress screen, is shown:
// answers whether one of them took it.
bool back();

}  // namespace examKeys
