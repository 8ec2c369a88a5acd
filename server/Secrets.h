#pragma once

// Passwords, tokens and join codes. Passwords are kept as Argon2id strings (libsodium);
// a session cookie or a student's token is random and kept only as its SHA-256 digest,
// so the database alone signs no one in.

#include <string>

namespace server::secrets {

// Call once before any other; false when libsodium cannot start.
bool start();

std::string passwordHash(const std::string& password);
bool passwordMatches(const std::string& hash, const std::string& password);

// 32 random bytes as 64 hexadecimal digits.
std::string newToken();
// The digest a token is looked up by.
std::string digestOf(const std::string& token);

// The letters a join code is made of: no 0/O, 1/I/L, so a code read aloud or off a
// board is typed right.
inline constexpr const char* joinCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr int joinCodeLength = 8;
std::string newJoinCode();
// A code as a student may type it: upper-cased, spaces and dashes dropped.
std::string normalisedJoinCode(const std::string& typed);

}  // namespace server::secrets
