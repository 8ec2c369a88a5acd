#pragma once

// Reading the fields of a request body: each one present, of its type and within its
// range, or the whole body is refused (BadRequest, answered with 400 and nothing stored).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace server {

struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a body; the parser refuses ill-formed UTF-8 as well as ill-formed JSON.
nlohmann::json parsedBody(const std::string& body);

// A name or title: a string of 1..mostCharacters characters once trimmed, with no control
// characters. Answers it trimmed.
std::string textField(const nlohmann::json& object, const char* key, size_t mostCharacters);
// A string of at most mostBytes bytes, possibly empty, with no control characters.
std::string rawTextField(const nlohmann::json& object, const char* key, size_t mostBytes);
int64_t integerField(const nlohmann::json& object, const char* key, int64_t least, int64_t most);
double realField(const nlohmann::json& object, const char* key, double least, double most);
bool booleanField(const nlohmann::json& object, const char* key);
const nlohmann::json& arrayField(const nlohmann::json& object, const char* key, size_t most);

}  // namespace server
