#pragma once

// What the spoken guide says, in Turkish: the next character by its Turkish name, a wrong
// key, the results, a control. Letters are said by their names ("be", "yumuşak ge"),
// a capital with "büyük" before it, the space as "boşluk"; I and İ, ı and i keep apart.

#include <string>

namespace speech {

// "be", "büyük i" (for İ), "ı", "boşluk", "nokta", "üç"; an unknown character as it is.
std::string characterName(const std::string& character);
// The next character and, where known, the finger that types it: "be, sol işaret
// parmağı".
std::string nextCharacter(const std::string& character, const std::string& finger = {});
// "yanlış: U yerine Y" (Y typed for U), the characters as they show; a space as
// "boşluk".
std::string wrongKey(const std::string& expected, const std::string& given);
// "Seviye tamamlandı. 42 doğru, 43 toplam, yüzde 98."
std::string results(int right, int total, int percent);

}  // namespace speech
