/*
 * Reads a JSON request body and takes typed, bounded fields from it, with BadRequest for whatever
 * doesn't fit. Each reader gets its value through field, checks the JSON type, then the range or
 * length. textField builds on rawTextField, adding trimming and a limit in characters rather than
 * bytes.
 */
#include "server/Fields.h"

#include <cmath>

namespace server {

namespace {

const nlohmann::json& field(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) throw BadRequest("an object was expected");
    const auto found = object.find(key);
    if (found == object.end()) throw BadRequest(std::string("missing ") + key);
    // A reference into object, which must outlive it; arrayField passes such a reference on to its
    // caller.
    return *found;
}

// Characters of valid UTF-8 (the parser has checked it); false on a control character
// (C0, DEL or C1).
bool countCharacters(const std::string& text, size_t& characters) {
    characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) return false;
        // C1 controls are the pairs c2 80 to c2 9f in UTF-8. c2 a0, the no-break space, passes.
        if (byte == 0xc2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) return false;
        }
        // Continuation bytes have the form 10xxxxxx and are not counted, so "aş", three bytes,
        // gives 2.
        if ((byte & 0xc0) != 0x80) ++characters;
    }
    return true;
}

}  // namespace

nlohmann::json parsedBody(const std::string& body) {
    try {
        return nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception&) {
        throw BadRequest("the body is not JSON");
    }
}

std::string rawTextField(const nlohmann::json& object, const char* key, size_t mostBytes) {
    const auto& value = field(object, key);
    if (!value.is_string()) throw BadRequest(std::string(key) + " must be a string");
    const auto& text = value.get_ref<const std::string&>();
    size_t characters = 0;
    // The byte limit comes first, so an overlong text is refused without being scanned.
    if (text.size() > mostBytes || !countCharacters(text, characters))
        throw BadRequest(std::string(key) + " is too long or holds a control character");
    return text;
}

std::string textField(const nlohmann::json& object, const char* key, size_t mostCharacters) {
    // A UTF-8 character has at most 4 bytes, so a limit of 40 characters allows 160 bytes here.
    // Spaces around the text count towards that, since trimming comes later.
    std::string text = rawTextField(object, key, mostCharacters * 4);
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // "  Ali " has first 2 and last 4, giving 3 characters from index 2. Text of spaces alone
    // becomes empty and is refused below.
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    size_t characters = 0;
    // The returned flag can be ignored, as rawTextField has already refused control characters.
    countCharacters(text, characters);
    if (characters == 0 || characters > mostCharacters)
        throw BadRequest(std::string(key) + " must have 1 to " + std::to_string(mostCharacters) +
                         " characters");
    return text;
}

int64_t integerField(const nlohmann::json& object, const char* key, int64_t least, int64_t most) {
    const auto& value = field(object, key);
    // 5.0 is parsed as a floating-point number and refused here, while realField takes 5 as well
    // as 5.0.
    if (!value.is_number_integer()) throw BadRequest(std::string(key) + " must be an integer");
    // Compared as unsigned before the conversion: 18446744073709551615 would turn into -1 as
    // int64_t and could pass a range that includes -1.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(most))
        throw BadRequest(std::string(key) + " is out of range");
    const auto number = value.get<int64_t>();
    if (number < least || number > most) throw BadRequest(std::string(key) + " is out of range");
    return number;
}

double realField(const nlohmann::json& object, const char* key, double least, double most) {
    const auto& value = field(object, key);
    if (!value.is_number()) throw BadRequest(std::string(key) + " must be a number");
    const auto number = value.get<double>();
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!std::isfinite(number) || number < least || number > most)
        throw BadRequest(std::string(key) + " is out of range");
    return number;
}

bool booleanField(const nlohmann::json& object, const char* key) {
    const auto& value = field(object, key);
    if (!value.is_boolean()) throw BadRequest(std::string(key) + " must be true or false");
    return value.get<bool>();
}

const nlohmann::json& arrayField(const nlohmann::json& object, const char* key, size_t most) {
    const auto& value = field(object, key);
    // Only the list and its length are checked; its elements are left to the caller.
    if (!value.is_array() || value.size() > most)
        throw BadRequest(std::string(key) + " must be a list of at most " + std::to_string(most));
    return value;
}

}  // namespace server
