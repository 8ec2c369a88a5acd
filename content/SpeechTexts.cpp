/*
 * Builds the Turkish sentences of the spoken guide as plain strings. Two constant tables feed
 * characterName: one gives a character's spoken name, the other leads a capital to its lower-case
 * letter, whose name is then looked up in the first. nextCharacter builds on that, while wrongKey
 * and results put their sentences together without the tables.
 */
#include "content/SpeechTexts.h"

#include <map>

namespace speech {

namespace {

// Each lower-case letter's Turkish name, and the names of the other keys.
const std::map<std::string, std::string>& lowerNames() {
    // Built at the first call and kept for the program's life. The keys are strings because
    // letters such as ç take more than one byte in UTF-8.
    static const std::map<std::string, std::string> names{
        {"a", "a"},     {"b", "be"},   {"c", "ce"},     {"ç", "çe"},         {"d", "de"},
        {"e", "e"},     {"f", "fe"},   {"g", "ge"},     {"ğ", "yumuşak ge"}, {"h", "he"},
        {"ı", "ı"},     {"i", "i"},    {"j", "je"},     {"k", "ke"},         {"l", "le"},
        {"m", "me"},    {"n", "ne"},   {"o", "o"},      {"ö", "ö"},          {"p", "pe"},
        {"q", "kü"},    {"r", "re"},   {"s", "se"},     {"ş", "şe"},         {"t", "te"},
        {"u", "u"},     {"ü", "ü"},    {"v", "ve"},     {"w", "çift ve"},    {"x", "iks"},
        {"y", "ye"},    {"z", "ze"},   {" ", "boşluk"}, {".", "nokta"},      {",", "virgül"},
        {"0", "sıfır"}, {"1", "bir"},  {"2", "iki"},    {"3", "üç"},         {"4", "dört"},
        {"5", "beş"},   {"6", "altı"}, {"7", "yedi"},   {"8", "sekiz"},      {"9", "dokuz"},
    };
    return names;
}

// The capitals with their lower-case letter: I is the capital of ı, İ of i.
const std::map<std::string, std::string>& capitals() {
    // Every value here must also be a key of lowerNames(), since characterName looks it up with
    // at(), which throws when it is missing.
    static const std::map<std::string, std::string> pairs{
        {"A", "a"}, {"B", "b"}, {"C", "c"}, {"Ç", "ç"}, {"D", "d"}, {"E", "e"}, {"F", "f"},
        {"G", "g"}, {"Ğ", "ğ"}, {"H", "h"}, {"I", "ı"}, {"İ", "i"}, {"J", "j"}, {"K", "k"},
        {"L", "l"}, {"M", "m"}, {"N", "n"}, {"O", "o"}, {"Ö", "ö"}, {"P", "p"}, {"Q", "q"},
        {"R", "r"}, {"S", "s"}, {"Ş", "ş"}, {"T", "t"}, {"U", "u"}, {"Ü", "ü"}, {"V", "v"},
        {"W", "w"}, {"X", "x"}, {"Y", "y"}, {"Z", "z"},
    };
    return pairs;
}

}  // namespace

std::string characterName(const std::string& character) {
    // "Ğ" leads to "ğ", whose name makes "büyük yumuşak ge".
    if (const auto capital = capitals().find(character); capital != capitals().end())
        return "büyük " + lowerNames().at(capital->second);
    if (const auto name = lowerNames().find(character); name != lowerNames().end())
        return name->second;
    return character;
}

std::string nextCharacter(const std::string& character, const std::string& finger) {
    const std::string name = characterName(character);
    return finger.empty() ? name : name + ", " + finger;
}

std::string wrongKey(const std::string& expected, const std::string& given) {
    // Only the space is put in words, as it would be lost in the sentence; letters stay as typed,
    // without characterName.
    auto shown = [](const std::string& character) {
        return character == " " ? std::string("boşluk") : character;
    };
    return "yanlış: " + shown(expected) + " yerine " + shown(given);
}

// percent is spoken as passed, not worked out from right and total.
std::string results(int right, int total, int percent) {
    return "Seviye tamamlandı. " + std::to_string(right) + " doğru, " + std::to_string(total) +
           " toplam, yüzde " + std::to_string(percent) + ".";
}

}  // namespace speech
