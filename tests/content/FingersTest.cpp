/*
 * Checks which finger each key of the F and Q layouts belongs to, and the names shown for the
 * fingers. fingerOfKey is asked with F-layout upper-case entries, so a Q character is first taken
 * through qfKeyPositionPairs to the F entry on the same key and from there to upper case. The
 * upper-case and lower-case tables are read side by side by index, so the checks hold only while
 * both list the same key at the same index.
 */
#include "content/Fingers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/CharacterTables.h"
#include "engine/Utf8.h"

namespace {

using fingers::Finger;
using fingers::fingerOfKey;

// The F-layout upper-case entry of the key that carries the Q layout's lower-case entry q.
std::string positionOfQ(const std::string& q) {
    const StringList upper = upperLetterEntries();
    const StringList lower = lowerLetterEntries();
    for (const auto& [qEntry, fEntry] : qfKeyPositionPairs()) {
        if (qEntry != q) continue;
        for (size_t i = 0; i < lower.size(); ++i) {
            if (lower[i] == fEntry) return upper[i];
        }
    }
    // Reached when q is in no pair, or when its F partner is missing from the lower-case table.
    return {};
}

// Looks the case up in the tables rather than converting it, which keeps the dotted and dotless i
// apart. A character without a table entry adds nothing, so the result can be shorter than the
// row.
std::vector<std::string> upperUnits(const std::string& row) {
    std::vector<std::string> keys;
    const StringList upper = upperLetterEntries();
    const StringList lower = lowerLetterEntries();
    for (const std::string& unit : engine::utf8::units(row)) {
        for (size_t i = 0; i < lower.size(); ++i) {
            if (lower[i] == unit) keys.push_back(upper[i]);
        }
    }
    return keys;
}

TEST(Fingers, EveryKeyOfBothLayoutsHasAFingerAndTheSameOneInTheSamePlace) {
    for (const std::string& entry : upperLetterEntries()) {
        // Shift is the one entry that must have no finger; every other entry must have one.
        if (entry == "shift") {
            EXPECT_FALSE(fingerOfKey(entry).has_value());
            continue;
        }
        EXPECT_TRUE(fingerOfKey(entry).has_value()) << entry;
    }
    // Every Q character's key is one of the table's positions.
    for (const auto& [q, f] : qfKeyPositionPairs()) {
        if (q == "shift") continue;
        const std::string position = positionOfQ(q);
        EXPECT_TRUE(fingerOfKey(position).has_value()) << q << " on " << position;
    }
    EXPECT_EQ(fingerOfKey(" "), Finger::basparmak);
}

TEST(Fingers, TheHomeRowsRestOneFingerOnEachKeyAndTheIndexFingersReachInwards) {
    struct Case {
        const char* layout;
        std::string left;   // the home keys under the left hand, little finger first
        std::string right;  // under the right hand, index finger first
        std::string reach;  // the two keys between the hands, left then right index
    };
    // The Q row "asdf" stands on the keys that carry "uiea" in F, so both cases must give the same
    // list of fingers.
    for (const Case& c : {Case{"F", "uiea", "kmly", "üt"}, Case{"Q", "asdf", "jklş", "gh"}}) {
        const bool q = std::string(c.layout) == "Q";
        std::vector<std::string> keys;
        for (const std::string& part : {c.left, c.right, c.reach}) {
            for (const std::string& key : upperUnits(part)) keys.push_back(key);
        }
        std::vector<std::optional<Finger>> found;
        for (const std::string& key : keys) {
            // A Q key is looked up by the F entry on its place.
            std::string lower;
            // upperUnits has turned the key to upper case, but positionOfQ searches by lower case,
            // so the same index leads back.
            for (size_t i = 0; i < upperLetterEntries().size(); ++i) {
                if (upperLetterEntries()[i] == key) lower = lowerLetterEntries()[i];
            }
            found.push_back(fingerOfKey(q ? positionOfQ(lower) : key));
        }
        // Four left, four right and two reach keys make ten; fewer means that upperUnits found no
        // entry for some character.
        ASSERT_EQ(found.size(), 10u) << c.layout;
        const std::vector<std::optional<Finger>> expected = {
            Finger::solSerce,  Finger::solYuzuk,  Finger::solOrta,  Finger::solIsaret,
            Finger::sagIsaret, Finger::sagOrta,   Finger::sagYuzuk, Finger::sagSerce,
            Finger::solIsaret, Finger::sagIsaret,
        };
        EXPECT_EQ(found, expected) << c.layout;
    }
}

TEST(Fingers, NamesAreDistinctAndTurkish) {
    std::set<std::string> keys;
    std::set<std::string> shown;
    for (const Finger finger : fingers::allFingers) {
        keys.insert(std::string(fingers::fingerKey(finger)));
        shown.insert(std::string(fingers::fingerDisplayName(finger)));
    }
    // The sets drop duplicates, so nine entries mean nine different names: four fingers on each
    // hand and one thumb entry for both.
    EXPECT_EQ(keys.size(), 9u);
    EXPECT_EQ(shown.size(), 9u);
    EXPECT_EQ(fingers::fingerKey(Finger::solIsaret), "solIsaret");
    EXPECT_EQ(fingers::fingerDisplayName(Finger::solIsaret), "sol işaret parmağı");
    EXPECT_EQ(fingers::fingerDisplayName(Finger::sagSerce), "sağ serçe parmağı");
    EXPECT_EQ(fingers::fingerDisplayName(Finger::basparmak), "başparmak");
}

}  // namespace
