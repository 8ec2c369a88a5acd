/*
 * Checks the Turkish letter tables and the lookups that carry a character between the Q and F
 * keyboard layouts. The layout maps hold small letters and caseless entries, so a capital has to
 * cross by way of its small form and be raised again afterwards. A character outside the tables
 * gives no result. Drill text and typed keys use different functions because punctuation has no
 * case of its own: in a drill it counts as a capital, but typed without Shift it counts as small.
 */
#include "content/CharacterTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/Utf8.h"

namespace {

// The tables as the exercise controller builds them at start-up.
struct Tables {
    StringList upperLetterList = upperLetterEntries();
    StringList lowerLetterList = lowerLetterEntries();
    StringMap upperLowerLetterDictionary;
    StringMap lowerUpperLetterDictionary;
    StringList allLetterList = leadingAllLetterEntries();
    StringMap qfKeyboardDictionary;
    StringMap fqKeyboardDictionary;

    // Pairs the case lists by index, so both need the same length and order. Small letters go in
    // before capitals, and the reverse map is filled by walking the first one; tests below rely on
    // both orders.
    Tables() {
        for (size_t i = 0; i < upperLetterList.size(); ++i) {
            upperLowerLetterDictionary.add(upperLetterList[i], lowerLetterList[i]);
            lowerUpperLetterDictionary.add(lowerLetterList[i], upperLetterList[i]);
        }
        allLetterList.insert(allLetterList.end(), lowerLetterList.begin(), lowerLetterList.end());
        allLetterList.insert(allLetterList.end(), upperLetterList.begin(), upperLetterList.end());
        for (const auto& [qEntry, fEntry] : qfKeyPositionPairs())
            qfKeyboardDictionary.add(qEntry, fEntry);
        for (const auto& [qEntry, fEntry] : qfKeyboardDictionary)
            fqKeyboardDictionary.add(fEntry, qEntry);
    }

    std::optional<std::string> map(const std::string& character, const StringMap& keyMap) const {
        return mapAcrossLayouts(character, keyMap, upperLowerLetterDictionary,
                                lowerUpperLetterDictionary);
    }

    // Renders text character by character, leaving out characters that have no result.
    std::string mapText(const std::string& text, const StringMap& keyMap) const {
        std::string rendered;
        // Splits by character, not by byte, so that "Ö" reaches the lookup whole.
        for (const std::string& unit : engine::utf8::units(text))
            rendered += map(unit, keyMap).value_or("");
        return rendered;
    }
};

// Drops duplicates, so a set as large as its list proves that no entry is repeated.
std::set<std::string> asSet(const StringList& list) {
    return {list.begin(), list.end()};
}

TEST(CharacterTablesTest, CaseListsAreIndexAlignedWithTurkishDottedAndDotlessI) {
    const Tables tables;
    const StringList& upper = tables.upperLetterList;
    const StringList& lower = tables.lowerLetterList;
    ASSERT_EQ(upper.size(), 47u);
    ASSERT_EQ(lower.size(), 47u);
    EXPECT_EQ(asSet(upper).size(), 47u);
    EXPECT_EQ(asSet(lower).size(), 47u);
    EXPECT_EQ(StringList(upper.begin(), upper.begin() + 5), (StringList{"A", "B", "C", "Ç", "D"}));
    EXPECT_EQ(StringList(upper.end() - 3, upper.end()), (StringList{"8", "9", "back"}));
    EXPECT_EQ(upper[34], " ");
    EXPECT_EQ(lower[10], "ı");
    EXPECT_EQ(lower[11], "i");
    // The 15 caseless entries close both lists, identical index by index.
    EXPECT_TRUE(std::equal(upper.begin() + 32, upper.end(), lower.begin() + 32));
    for (const std::string& entry : upper) {
        // These two name keys and are longer than one character.
        if (entry != "shift" && entry != "back") {
            EXPECT_EQ(engine::utf8::unitCount(entry), 1) << entry;
        }
    }

    EXPECT_EQ(tables.upperLowerLetterDictionary.at("I"), "ı");
    EXPECT_EQ(tables.upperLowerLetterDictionary.at("İ"), "i");
    EXPECT_EQ(tables.lowerUpperLetterDictionary.at("i"), "İ");
    EXPECT_EQ(tables.lowerUpperLetterDictionary.at("ı"), "I");
    EXPECT_EQ(tables.upperLowerLetterDictionary.at("shift"), "shift");
    EXPECT_EQ(tables.lowerUpperLetterDictionary.at("shift"), "shift");
}

TEST(CharacterTablesTest, AllLetterListHoldsLeadingEntriesThenBothCases) {
    // Binding the member to a const reference keeps the temporary Tables alive to the end of the
    // test. The 106 entries are 12 leading ones, the 47 small ones at 12 to 58 and the 47 capital
    // ones at 59 to 105. The space is counted twice, not three times, because it is not a leading
    // entry.
    const StringList& all = Tables().allLetterList;
    ASSERT_EQ(all.size(), 106u);
    EXPECT_EQ(all[0], ".");
    EXPECT_EQ(all[11], "9");
    EXPECT_EQ(all[12], "a");
    EXPECT_EQ(all[58], "back");
    EXPECT_EQ(all[59], "A");
    EXPECT_EQ(all[105], "back");
    EXPECT_EQ(std::count(all.begin(), all.end(), "5"), 3);
    EXPECT_EQ(std::count(all.begin(), all.end(), " "), 2);
}

TEST(CharacterTablesTest, KeyPositionMapsArePermutationsOfTheLowerCaseEntries) {
    const Tables tables;
    const std::set<std::string> lower = asSet(tables.lowerLetterList);
    for (const StringMap* keyMap : {&tables.qfKeyboardDictionary, &tables.fqKeyboardDictionary}) {
        // With 47 keys and the same 47 entries as values, no two keys share a target, so the map
        // can be reversed without loss.
        ASSERT_EQ(keyMap->size(), 47u);
        std::set<std::string> keys, values;
        for (const auto& [key, value] : *keyMap) {
            keys.insert(key);
            values.insert(value);
        }
        EXPECT_EQ(keys, lower);
        EXPECT_EQ(values, lower);
    }
    const StringMap& fq = tables.fqKeyboardDictionary;
    EXPECT_EQ(fq.at("f"), "q");
    EXPECT_EQ(fq.at("."), "ç");
    EXPECT_EQ(fq.at(","), ".");
    EXPECT_EQ(fq.at("x"), ",");
    // The reverse map is built in the order of the Q-layout table.
    EXPECT_EQ(fq.begin()->first, "f");
}

TEST(CharacterTablesTest, MapAcrossLayoutsKeepsCaseAndTestsUpperCaseFirst) {
    const Tables tables;
    enum class Direction { fToQ, qToF };
    struct Case {
        Direction direction;
        std::string character;
        std::optional<std::string> expected;
    };
    // Punctuation stands in both case lists and is tried as a capital first: from F, "." crosses
    // to "ç" and is raised to "Ç", while "," crosses to ".", which has no other case. "ALMA" gives
    // nothing because a lookup takes one entry, not a word.
    const Case cases[] = {
        {Direction::fToQ, "A", "F"},          {Direction::fToQ, "a", "f"},
        {Direction::fToQ, "K", "J"},          {Direction::fToQ, "İ", "S"},
        {Direction::fToQ, "ş", "i"},          {Direction::fToQ, "I", "R"},
        {Direction::fToQ, "ı", "r"},          {Direction::fToQ, ".", "Ç"},
        {Direction::fToQ, ",", "."},          {Direction::fToQ, "5", "5"},
        {Direction::fToQ, " ", " "},          {Direction::fToQ, "shift", "shift"},
        {Direction::fToQ, "-", std::nullopt}, {Direction::fToQ, "?", std::nullopt},
        {Direction::fToQ, "", std::nullopt},  {Direction::fToQ, "ALMA", std::nullopt},
        {Direction::qToF, "a", "u"},          {Direction::qToF, "A", "U"},
        {Direction::qToF, "i", "ş"},          {Direction::qToF, "İ", "Ş"},
        {Direction::qToF, "x", "ö"},          {Direction::qToF, "ç", "."},
        {Direction::qToF, ",", "X"},          {Direction::qToF, ".", ","},
        {Direction::qToF, "back", "back"},
    };
    for (const Case& c : cases) {
        const bool fToQ = c.direction == Direction::fToQ;
        SCOPED_TRACE((fToQ ? "F to Q: \"" : "Q to F: \"") + c.character + "\"");
        EXPECT_EQ(tables.map(c.character,
                             fToQ ? tables.fqKeyboardDictionary : tables.qfKeyboardDictionary),
                  c.expected);
    }
}

TEST(CharacterTablesTest, KeyDrillsRenderWholeIntoTheQLayout) {
    const Tables tables;
    EXPECT_EQ(tables.mapText("KKK AAA MMM", tables.fqKeyboardDictionary), "JJJ FFF KKK");
    // Drills in capitals rely on the capital-first rule: "..." becomes "ÇÇÇ" and not "ççç". Spaces
    // cross unchanged and keep the groups apart.
    EXPECT_EQ(tables.mapText("JJJ ,,, ÖÖÖ ...", tables.fqKeyboardDictionary), "ZZZ ... XXX ÇÇÇ");
    // A character outside the tables is left out of the rendered text.
    EXPECT_EQ(tables.mapText("A-A", tables.fqKeyboardDictionary), "FF");
}

// Broke: a punctuation key typed without Shift came out as the other layout's capital
// ("," on a Q keyboard gave "X"), so the small letter on its key could not be typed.
TEST(CharacterTablesTest, TypedKeysCrossLayoutsInTheCaseTyped) {
    const Tables tables;
    struct Case {
        bool fromQ;
        std::string typed;
        std::optional<std::string> given;
    };
    // Here ";" and ":" act as "," and "." with Shift. From Q, "," crosses to "x", so ";" gives
    // "X"; "." crosses to ",", which has no capital, so ":" gives nothing. From F it is the other
    // way round: ":" gives "Ç" and ";" nothing.
    const Case cases[] = {
        {true, ",", "x"},  {true, ";", "X"},  {true, ".", ","},          {true, ":", std::nullopt},
        {false, ".", "ç"}, {false, ":", "Ç"}, {false, ",", "."},         {false, ";", std::nullopt},
        {true, "a", "u"},  {true, "A", "U"},  {true, "İ", "Ş"},          {false, "ş", "i"},
        {true, " ", " "},  {false, "5", "5"}, {true, "-", std::nullopt}, {false, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const StringMap& map = c.fromQ ? tables.qfKeyboardDictionary : tables.fqKeyboardDictionary;
        EXPECT_EQ(mapTypedAcrossLayouts(c.typed, map, tables.upperLowerLetterDictionary,
                                        tables.lowerUpperLetterDictionary),
                  c.given)
            << (c.fromQ ? "from Q: " : "from F: ") << c.typed;
    }
}

TEST(CharacterTablesTest, ALetterTakesTheExpectedCaseOnlyFromItsTurkishPartner) {
    const Tables tables;
    // A letter changes case only when the expected one is its partner: "ı" becomes "I" for "I" but
    // stays "ı" for "İ". "b" for "A" stays as typed, so a wrong letter is not turned into the
    // right one.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"a", "A", "A"}, {"A", "a", "a"}, {"i", "İ", "İ"}, {"ı", "I", "I"}, {"ı", "İ", "ı"},
        {"i", "I", "i"}, {"b", "A", "b"}, {",", ",", ","}, {"ç", "Ç", "Ç"},
    };
    for (const auto& [typed, expected, given] : cases) {
        EXPECT_EQ(inCaseOf(typed, expected, tables.upperLowerLetterDictionary,
                           tables.lowerUpperLetterDictionary),
                  given)
            << typed << " for " << expected;
    }
}

}  // namespace
