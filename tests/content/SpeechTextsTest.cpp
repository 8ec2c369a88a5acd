// The spoken guide's Turkish: letters by their names, capitals, the dotted and dotless
// i apart, the space and marks, a wrong key and the results.

#include <gtest/gtest.h>

#include <string>

#include "content/SpeechTexts.h"

namespace {

TEST(SpeechTexts, CharactersAreSaidByTheirTurkishNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"a", "a"},      {"b", "be"},       {"ğ", "yumuşak ge"}, {"Ğ", "büyük yumuşak ge"},
        {"ş", "şe"},     {"Ç", "büyük çe"}, {"ı", "ı"},          {"I", "büyük ı"},
        {"i", "i"},      {"İ", "büyük i"},  {" ", "boşluk"},     {".", "nokta"},
        {",", "virgül"}, {"3", "üç"},       {"0", "sıfır"},      {"w", "çift ve"},
        {"?", "?"},
    };
    for (const auto& [character, name] : cases)
        EXPECT_EQ(speech::characterName(character), name) << character;
}

TEST(SpeechTexts, TheNextKeyAWrongKeyAndTheResults) {
    EXPECT_EQ(speech::nextCharacter("k"), "ke");
    EXPECT_EQ(speech::nextCharacter("K", "sağ orta parmak"), "büyük ke, sağ orta parmak");
    EXPECT_EQ(speech::wrongKey("U", "Y"), "yanlış: U yerine Y");
    EXPECT_EQ(speech::wrongKey(" ", "A"), "yanlış: boşluk yerine A");
    EXPECT_EQ(speech::results(42, 43, 98), "Seviye tamamlandı. 42 doğru, 43 toplam, yüzde 98.");
}

}  // namespace
