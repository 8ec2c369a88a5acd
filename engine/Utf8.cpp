/*
 * Splits UTF-8 text into units and encodes single code points. Everything that reads text steps
 * through it with decodeAt, which makes at least one byte of progress even on invalid input, so
 * the loops always end. Splitting, counting, decoding and sanitizing share forEachUnit, while
 * firstUnits and dropLastUnit walk the text themselves because they need byte positions.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {
namespace {

// Decodes one code point at text[pos]; returns its length in bytes and sets cp, or
// returns the number of bytes to skip with cp = 0 when the sequence is invalid.
size_t decodeAt(std::string_view text, size_t pos, char32_t& cp) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. The caller
    // must pass pos below text.size().
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    cp = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t length = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 1;
    }
    if (pos + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i) {
        // Skips only the lead byte, so the byte that broke the sequence is examined next and may
        // start a valid character.
        if ((byte(pos + i) & 0xC0) != 0x80) return 1;
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    // Smallest value allowed for each sequence length; a lower one is an overlong form. The bytes
    // C0 80 decode to 0, below 0x80, and are rejected.
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 1;
    }
    cp = value;
    return length;
}

template <typename Visit>
void forEachUnit(std::string_view text, Visit visit) {
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        const size_t length = decodeAt(text, pos, cp);
        // A cp of 0 means either an invalid sequence or a real NUL byte, and only the byte itself
        // tells them apart.
        const bool valid = cp != 0 || text[pos] == '\0';
        if (valid && cp <= 0xFFFF) visit(cp, text.substr(pos, length));
        pos += length;
    }
}

}  // namespace

std::vector<std::string> units(std::string_view text) {
    std::vector<std::string> result;
    forEachUnit(text, [&](char32_t, std::string_view bytes) { result.emplace_back(bytes); });
    return result;
}

int unitCount(std::string_view text) {
    int count = 0;
    forEachUnit(text, [&](char32_t, std::string_view) { ++count; });
    return count;
}

// Returns a view into text, which must outlive it. A count of zero or less gives an empty view.
std::string_view firstUnits(std::string_view text, int count) {
    size_t pos = 0;
    for (int kept = 0; pos < text.size() && kept < count;) {
        char32_t cp = 0;
        const size_t length = decodeAt(text, pos, cp);
        if ((cp != 0 || text[pos] == '\0') && cp <= 0xFFFF) ++kept;
        pos += length;
    }
    return text.substr(0, pos);
}

std::u32string codePoints(std::string_view text) {
    std::u32string result;
    forEachUnit(text, [&](char32_t cp, std::string_view) { result.push_back(cp); });
    return result;
}

// Accepts code points beyond the BMP too, although splitting skips them. U+00E9 becomes C3 A9:
// 0xC0 | 3, then 0x80 | 0x29.
std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        return out;
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string dropLastUnit(std::string_view text) {
    size_t lastStart = std::string_view::npos;
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        const size_t length = decodeAt(text, pos, cp);
        const bool valid = cp != 0 || text[pos] == '\0';
        if (valid && cp <= 0xFFFF) lastStart = pos;
        pos += length;
    }
    if (lastStart == std::string_view::npos) return std::string(text);
    // Sanitizing also removes skipped bytes that stood before the dropped unit.
    return sanitize(text.substr(0, lastStart));
}

std::string sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachUnit(text, [&](char32_t, std::string_view bytes) { out.append(bytes); });
    return out;
}

}  // namespace engine::utf8
