/*
 * Checks the rules for a profile's name against a list of names in use: what checkProfileName
 * answers for each sample, how spaces are tidied, how letters are folded by Turkish rules and
 * which single characters fitsProfileName lets through.
 */
#include "profiles/ProfileName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using profiles::checkProfileName;
using profiles::NameProblem;

TEST(ProfileName, TakesTurkishNamesAndRefusesEmptyLongOddAndTakenOnes) {
    // These stand in the list with their capitals, so finding "ipek" taken by "İpek" needs both
    // sides folded.
    const std::vector<std::string> others{"Işıl", "İpek", "Çağrı Öz"};
    const struct {
        std::string name;
        NameProblem expected;
    } cases[] = {
        {"Şükrü", NameProblem::none},
        {"Ayşe Nur-Güneş", NameProblem::none},
        {"O'Neil 2.", NameProblem::none},
        // I and İ fold to ı and i: "ILGIN" is not "İlgin", "IŞIL" is "Işıl".
        {"ISIL", NameProblem::none},
        {"IŞIL", NameProblem::taken},
        {"ipek", NameProblem::taken},
        {"  çağrı   öz ", NameProblem::taken},
        {"", NameProblem::empty},
        {"   ", NameProblem::empty},
        {std::string(25, 'a'), NameProblem::tooLong},
        {std::string(24, 'a'), NameProblem::none},
        {"../prefs", NameProblem::badCharacter},
        {"a/b", NameProblem::badCharacter},
        {"Ali\n", NameProblem::none},  // white space at the end is dropped
        {"Al\ti", NameProblem::none},
        {"Ali\x01", NameProblem::badCharacter},
        {"Ali\xff", NameProblem::badCharacter},
        {"Ali 😀", NameProblem::badCharacter},
    };
    for (const auto& c : cases) EXPECT_EQ(checkProfileName(c.name, others), c.expected) << c.name;
}

TEST(ProfileName, KeepsOneSpaceBetweenWordsAndFoldsByTurkishRules) {
    EXPECT_EQ(profiles::tidyProfileName("  Ayşe   Nur "), "Ayşe Nur");
    EXPECT_EQ(profiles::foldedProfileName("IĞDIR İZMİR ÇÖŞÜ"), "ığdır izmir çöşü");
    EXPECT_TRUE(profiles::fitsProfileName("ğ"));
    EXPECT_FALSE(profiles::fitsProfileName("/"));
    // The question is about one character, not one byte: ğ is two bytes in UTF-8 and fits, while
    // two letters do not.
    EXPECT_FALSE(profiles::fitsProfileName("ab"));
}
