#pragma once

// The layout the user has chosen for the lessons and the on-screen keys, as stored.

#include "content/StoredKeys.h"
#include "engine/Runtime.h"

namespace keyboard {

// 'Q' when the stored choice is the Q layout, otherwise 'F' (also for a damaged value).
inline char chosenLayout() {
    return engine::runtime().prefs->getString(storedKeys::keyboardSelect) == "Q" ? 'Q' : 'F';
}

}  // namespace keyboard
