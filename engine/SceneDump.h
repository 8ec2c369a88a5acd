#pragma once

// The scene dump: a JSON picture of every live object, for tests that drive the real
// window and for anyone debugging a layout.

#include <string>

namespace engine {

class Scene;

// {"frame", "time", "window": {"w", "h"}, "objects": [...]} with one entry per object
// in tree order: path, name, own and scene active flags, window rectangle, effective
// opacity, and text (with fontSize, the size its letters are drawn at in window units),
// tint or interactable where the object has them.
std::string sceneDumpJson(const Scene& scene, long frame, float time);

// The objects part alone, to tell whether anything changed since the last dump.
std::string sceneObjectsJson(const Scene& scene);

// Writes text to path through a temporary file and a rename, so that a reader never
// sees half a file. Answers whether it worked.
bool writeFileAtomically(const std::string& path, const std::string& text);

}  // namespace engine
