/*
 * Wraps libsodium for passwords, tokens and join codes. A password hash is made and checked by a
 * matching pair of functions, while a token is looked up by its digest; start must succeed before
 * the rest is used.
 */
#include "server/Secrets.h"

#include <sodium.h>

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace server::secrets {

namespace {

// sodium_bin2hex also writes a closing zero byte, so 32 bytes need 65 characters; the last is then
// dropped, leaving 64.
std::string hexOf(const unsigned char* bytes, size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}  // namespace

bool start() {
    // sodium_init answers 0 the first time, 1 if already done and -1 on failure.
    return sodium_init() >= 0;
}

// The result carries its own random salt and cost settings, so one password gives a different
// string each time and must be checked with passwordMatches, not compared.
std::string passwordHash(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(
            hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return hash;
}

bool passwordMatches(const std::string& hash, const std::string& password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string newToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return hexOf(bytes, sizeof bytes);
}

// Unsalted, because the same token must give the same digest for its row to be found.
std::string digestOf(const std::string& token) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return hexOf(digest, sizeof digest);
}

std::string newJoinCode() {
    const uint32_t letters = static_cast<uint32_t>(std::strlen(joinCodeAlphabet));
    std::string code;
    // The alphabet has 31 letters. randombytes_uniform picks each equally often, where a random
    // byte modulo 31 would favour the first 8.
    for (int i = 0; i < joinCodeLength; ++i) code += joinCodeAlphabet[randombytes_uniform(letters)];
    return code;
}

// abcd-2345 becomes ABCD2345. Other characters are kept, so a mistyped code simply matches no
// class.
std::string normalisedJoinCode(const std::string& typed) {
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-') continue;
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

}  // namespace server::secrets
