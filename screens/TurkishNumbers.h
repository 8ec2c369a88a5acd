#pragma once

// Numbers as Turkish writes them: a dot between thousands, a decimal comma, the percent
// sign before the number.

#include <cstdint>
#include <string>

namespace turkishNumbers {

std::string grouped(int64_t value);            // 12345 -> "12.345"
std::string decimal(float value, int places);  // 0.5, 2 -> "0,50"
std::string percent(float fraction);           // 0.4 -> "%40"
std::string wholePercent(int64_t percentage);  // 98 -> "%98"

}  // namespace turkishNumbers
