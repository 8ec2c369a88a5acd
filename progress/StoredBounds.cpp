#include "progress/StoredBounds.h"

#include <cstdio>

namespace progress::storedBounds {
namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

std::string integerWithin(const std::string& sql, int64_t most) {
    // CAST saturates at the ends of a 64-bit integer instead of wrapping.
    return "max(0, min(coalesce(CAST((" + sql + ") AS INTEGER), 0), " + std::to_string(most) + "))";
}

std::string realWithin(const std::string& sql, double most) {
    // The comparison with the bound also takes an infinity in.
    return "max(0.0, min(coalesce(CAST((" + sql + ") AS REAL), 0.0), " + number(most) + "))";
}

const LevelColumns& levelColumns() {
    static const LevelColumns columns = [] {
        LevelColumns made;
        made.keys = integerWithin("totalKeys", mostKeysOfALevel);
        made.rightKeys =
            "min(" + integerWithin("rightKeys", mostKeysOfALevel) + ", " + made.keys + ")";
        made.seconds = realWithin("seconds", mostSecondsOfALevel);
        made.finishedAt = integerWithin("finishedAt", latestDay);
        return made;
    }();
    return columns;
}

}  // namespace progress::storedBounds
