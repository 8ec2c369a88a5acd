#pragma once

// Where the app's letters come from: DejaVu's faces in the system's font folder (in a
// page, the folder that the page writes the fetched fonts into).

#include <string>

#include "engine/TextLayout.h"

namespace engine {

inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// The file of a face: DejaVu Sans, Sans Bold, Sans Mono or Sans Mono Bold.
std::string defaultFontFile(FontFace face);

}  // namespace engine
