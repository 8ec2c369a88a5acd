/*
 * Maps each font face to the full path of its file, without checking that it exists.
 */
#include "engine/FontFiles.h"

namespace engine {

std::string defaultFontFile(FontFace face) {
    const std::string folder = kFontFolder;
    switch (face) {
        case FontFace::Sans:
            return folder + "DejaVuSans.ttf";
        case FontFace::SansBold:
            return folder + "DejaVuSans-Bold.ttf";
        case FontFace::Mono:
            return folder + "DejaVuSansMono.ttf";
        case FontFace::MonoBold:
            return folder + "DejaVuSansMono-Bold.ttf";
    }
    // Reached only by a value outside the four enumerators.
    return folder + "DejaVuSans.ttf";
}

}  // namespace engine
