/*
 * Turns numbers into display text by building the digits in plain form first and then putting in
 * the Turkish marks.
 */
#include "screens/TurkishNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace turkishNumbers {

std::string grouped(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string result = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A dot goes before a digit when the digits left, itself included, are a multiple of
        // three: in 12345 at i = 2, where 5 - 2 = 3.
        if (i > 0 && (digits.size() - i) % 3 == 0) result += '.';
        result += digits[i];
    }
    return result;
}

std::string decimal(float value, int places) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(value));
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

std::string percent(float fraction) {
    // Rounds to the nearest whole percent, halves away from zero: 0.125 gives 12.5, shown as %13.
    return wholePercent(std::lround(fraction * 100));
}

std::string wholePercent(int64_t percentage) {
    // Appended rather than "%" + ...: g++ 12 warns, wrongly, that the latter may overlap.
    std::string text = "%";
    text += std::to_string(percentage);
    return text;
}

}  // namespace turkishNumbers
